// Unloading the library closes the shared connection it opened.
#include "TTestStore.h"
#include "vellmark/GetDllForm.h"

#include <QApplication>
#include <QLibrary>
#include <QSqlDatabase>
#include <QTest>

class tst_LibraryUnload : public QObject
{
    Q_OBJECT

private slots:
    void unloadClosesTheSharedConnection();
};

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

QTEST_MAIN(tst_LibraryUnload)
#include "tst_library_unload.moc"
