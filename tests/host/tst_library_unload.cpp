// Unloading the library closes the shared connection it opened, and takes back
// the translator it gave the application, leaving the host's own in place.
#include "TTestStore.h"
#include "vellmark/GetDllForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QSqlDatabase>
#include <QTest>
#include <QTranslator>

namespace {

// A host's own translation, installed before the library is loaded.
class THostTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        return qstrcmp(context, "Host") == 0 && qstrcmp(sourceText, "Quit") == 0 ? QStringLiteral("Beenden")
                                                                                  : QString();
    }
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
};

void tst_LibraryUnload::cleanup()
{
    QFile::remove(iniPath());
}

void tst_LibraryUnload::unloadClosesTheSharedConnection()
{
    const QString sharedConnection = QStringLiteral("ADODBMD_Vellmark.ADOCon");
    TTestStore store;
    const QString connection = store.connectionString();
    const auto utf16 = [](const QString& text) { return reinterpret_cast<const char16_t*>(text.utf16()); };

    for (int round = 0; round < 2; ++round) {
        QLibrary library(QStringLiteral(VELLMARK_LIBRARY_PATH));
        QVERIFY2(library.load(), qPrintable(library.errorString()));
        auto getDllForm = reinterpret_cast<TGetDllFormProc>(library.resolve("GetDllForm"));
        QVERIFY(getDllForm);
        QCOMPARE(getDllForm(qApp, 0, 99, nullptr, u"tester", utf16(connection), u"", u"", 0), 0);
        QVERIFY(QSqlDatabase::contains(sharedConnection));
        QVERIFY(library.unload());
        QVERIFY(!QSqlDatabase::contains(sharedConnection));
    }
}

void tst_LibraryUnload::unloadTakesBackOnlyTheLibrarysTranslator()
{
    THostTranslator host;
    QCoreApplication::installTranslator(&host);
    TTestStore store;
    const QString connection = store.connectionString();
    const auto utf16 = [](const QString& text) { return reinterpret_cast<const char16_t*>(text.utf16()); };
    const auto setLanguage = [](const QByteArray& language) {
        QFile ini(iniPath());
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[Interface]\nLanguage=" + language + '\n');
    };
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

        setLanguage("en");
        getDllForm(qApp, 0, 99, nullptr, u"tester", utf16(connection), u"", u"", 0);
        QCOMPARE(libraryText(), QStringLiteral("Error"));
        QVERIFY(library.unload());
        QCOMPARE(libraryText(), QStringLiteral("错误"));
        QCOMPARE(QCoreApplication::translate("Host", "Quit"), QStringLiteral("Beenden"));
    }
    QCoreApplication::removeTranslator(&host);
}

QTEST_MAIN(tst_LibraryUnload)
#include "tst_library_unload.moc"
