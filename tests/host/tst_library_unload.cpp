// Unloading the library closes the shared connection it opened, takes back
// the translator it gave the application, leaving the host's own in place,
// and leaves nothing in Qt's global state that points into its image.
#include "THostLibrary.h"
#include "TTestStore.h"
#include "vellmark/GetDllForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QMdiArea>
#include <QMetaType>
#include <QPixmap>
#include <QPixmapCache>
#include <QSqlDatabase>
#include <QTest>
#include <QTranslator>

namespace {

// A host's own translation, installed before the library is loaded.
class THostTranslator : public QTranslator
{
public:
    // Only the pair "Host"/"Quit" is answered. For all other texts it returns a null QString,
    // which Qt takes as "not found", so the lookup goes on to the next translator and in the end
    // to the source text.
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        return qstrcmp(context, "Host") == 0 && qstrcmp(sourceText, "Quit") == 0 ? QStringLiteral("Beenden")
                                                                                  : QString();
    }
    // QTranslator counts as empty while no translation file is loaded, and installTranslator()
    // then returns false and sends no LanguageChange event. The override makes this one count as
    // filled.
    bool isEmpty() const override { return false; }
};

QString iniPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("FormDesign.INI"));
}

} // namespace

class tst_LibraryUnload : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void unloadClosesTheSharedConnection();
    void unloadTakesBackOnlyTheLibrarysTranslator();
    void unloadLeavesNothingOfItsImageInQt();
};

void tst_LibraryUnload::cleanup()
{
    // Runs after each test function, also a failed one, so the language one test wrote does not
    // reach the next. Where no file was written, remove() just returns false.
    QFile::remove(iniPath());
}

void tst_LibraryUnload::unloadClosesTheSharedConnection()
{
    const QString sharedConnection = QStringLiteral("ADODBMD_Vellmark.ADOCon");
    TTestStore store;
    const QString connection = store.connectionString();
    // The pointer goes into the QString's own buffer and is valid only while that string lives
    // unchanged. That is why the connection string is kept in a named local and not passed as a
    // temporary.
    const auto utf16 = [](const QString& text) { return reinterpret_cast<const char16_t*>(text.utf16()); };

    // The second round loads the library again into the same process, so it also fails if the
    // first unload left something behind that a fresh load stumbles over.
    for (int round = 0; round < 2; ++round) {
        QLibrary library(QStringLiteral(VELLMARK_LIBRARY_PATH));
        QVERIFY2(library.load(), qPrintable(library.errorString()));
        auto getDllForm = reinterpret_cast<TGetDllFormProc>(library.resolve("GetDllForm"));
        QVERIFY(getDllForm);
        // No window is wanted here: the call with kind 99 returns 0, yet the connection is
        // registered afterwards, which is all this test needs.
        QCOMPARE(getDllForm(qApp, 0, 99, nullptr, u"tester", utf16(connection), u"", u"", 0), 0);
        QVERIFY(QSqlDatabase::contains(sharedConnection));
        // unload() returns true only when the library really goes. Another QLibrary object still
        // holding the same file would make it false and the check after it meaningless.
        QVERIFY(library.unload());
        QVERIFY(!QSqlDatabase::contains(sharedConnection));
    }
}

void tst_LibraryUnload::unloadTakesBackOnlyTheLibrarysTranslator()
{
    THostTranslator host;
    // Qt asks the translator installed last first, so one the library adds later stands before
    // this one, and "Quit" is still found only if lookups fall through to the host's.
    QCoreApplication::installTranslator(&host);
    TTestStore store;
    const QString connection = store.connectionString();
    const auto utf16 = [](const QString& text) { return reinterpret_cast<const char16_t*>(text.utf16()); };
    // The QFile is local to the lambda, so its destructor flushes and closes the file before the
    // next getDllForm() call looks at the language.
    const auto setLanguage = [](const QByteArray& language) {
        QFile ini(iniPath());
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[Interface]\nLanguage=" + language + '\n');
    };
    // The source text is itself Chinese, so one lookup shows which state holds: "Error" with the
    // library's translator installed, the unchanged "错误" without it.
    const auto libraryText = [] { return QCoreApplication::translate("TMsgBox", "错误"); };

    for (int round = 0; round < 2; ++round) {
        QLibrary library(QStringLiteral(VELLMARK_LIBRARY_PATH));
        QVERIFY2(library.load(), qPrintable(library.errorString()));
        auto getDllForm = reinterpret_cast<TGetDllFormProc>(library.resolve("GetDllForm"));
        QVERIFY(getDllForm);

        setLanguage("en");
        getDllForm(qApp, 0, 99, nullptr, u"tester", utf16(connection), u"", u"", 0);
        QCOMPARE(libraryText(), QStringLiteral("Error"));
        QCOMPARE(QCoreApplication::translate("Host", "Quit"), QStringLiteral("Beenden"));

        // Back to Chinese while loaded: only the library's translator goes.
        setLanguage("zh");
        getDllForm(qApp, 0, 99, nullptr, u"tester", utf16(connection), u"", u"", 0);
        QCOMPARE(libraryText(), QStringLiteral("错误"));
        QCOMPARE(QCoreApplication::translate("Host", "Quit"), QStringLiteral("Beenden"));

        // English is switched on once more so that a translator is installed when unload() runs.
        // Straight from Chinese there would be nothing to take back.
        setLanguage("en");
        getDllForm(qApp, 0, 99, nullptr, u"tester", utf16(connection), u"", u"", 0);
        QCOMPARE(libraryText(), QStringLiteral("Error"));
        QVERIFY(library.unload());
        QCOMPARE(libraryText(), QStringLiteral("错误"));
        QCOMPARE(QCoreApplication::translate("Host", "Quit"), QStringLiteral("Beenden"));
    }
    QCoreApplication::removeTranslator(&host);
}

void tst_LibraryUnload::unloadLeavesNothingOfItsImageInQt()
{
    // The designers put pictures into the pixmap cache (the layout designer's
    // tool bar, the ellipsis of its button edits).
    TTestStore store;
    // The row must be in the store before the designer opens form W, or there would be no button
    // edit on it to draw an ellipsis.
    store.addControl(TTestStore::controlRow(QStringLiteral("W"), QStringLiteral("edt_A"), QStringLiteral("TcxButtonEdit")));
    const QString connection = store.connectionString();
    const auto utf16 = [](const QString& text) { return reinterpret_cast<const char16_t*>(text.utf16()); };

    for (int round = 0; round < 2; ++round) {
        QLibrary library(QStringLiteral(VELLMARK_LIBRARY_PATH));
        QVERIFY2(library.load(), qPrintable(library.errorString()));
        auto getDllForm = reinterpret_cast<TGetDllFormProc>(library.resolve("GetDllForm"));
        QVERIFY(getDllForm);
        {
            // The block ends the host window's life, and with it the two sub windows, while the
            // library is still loaded: their destructors may lie in its image.
            THostMainWindow host;
            host.show();
            for (const int kind : {dfkFormDesigner, dfkGridDesigner})
                getDllForm(qApp, 0, kind, nullptr, u"tester", utf16(connection), u"W", u"W", 0);
            QCOMPARE(host.mdiArea()->subWindowList().size(), 2);
        }
        // Objects given to deleteLater() normally wait for the event loop, which does not run
        // here. A null receiver means those of all objects, and they have to be destroyed before
        // their code is unmapped.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(library.unload());

        // The host's own use of the pixmap cache: growing it hashes every key
        // again, and looking one up compares keys.
        for (int i = 0; i < 2000; ++i)
            QVERIFY(QPixmapCache::insert(QStringLiteral("host/%1").arg(i), QPixmap(1, 1)));
        QPixmap found;
        QVERIFY(QPixmapCache::find(QStringLiteral("host/1999"), &found));
        QPixmapCache::find(QString::fromLatin1("vellmark/TBtnEditA/ellipsis"), &found); // compares with the library's keys
        // Every type the metatype system knows still has its name.
        for (int id = QMetaType::User; id < QMetaType::User + 4096; ++id)
            if (QMetaType::isRegistered(id))
                QVERIFY(QMetaType(id).name() != nullptr);
        // Drops the 2000 host pixmaps, so the next round fills the cache, and makes it grow, from
        // empty again.
        QPixmapCache::clear();
    }
}

QTEST_MAIN(tst_LibraryUnload)
#include "tst_library_unload.moc"
