// What saving a large designed window costs on the embedded store: the header
// row and 2,000 control rows, each looked up by design code and name and
// written by itself, as the designer saves them.
#include "TTestStore.h"
#include "store/TFormDesignStore.h"
#include "store/TStoreConnection.h"

#include <QSqlDatabase>
#include <QTest>

class bench_SaveLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void saveWindow();

private:
    static constexpr int ControlCount = 2000;
    const QString FCode = QStringLiteral("BENCH_WINDOW");
    const QString FConnection = QStringLiteral("bench.store");
    TTestStore FStore;
};

void bench_SaveLayout::initTestCase()
{
    FStore.exec(QStringLiteral("BEGIN"));
    for (int i = 0; i < ControlCount; ++i)
        FStore.addControl({{QStringLiteral("designCode"), FCode},
                           {QStringLiteral("controlName"), QStringLiteral("ctl%1").arg(i)},
                           {QStringLiteral("controlClass"), QStringLiteral("TEdit")}});
    FStore.exec(QStringLiteral("COMMIT"));
    QVERIFY(TStoreConnection::open(FConnection, FStore.connectionString()).isEmpty());
}

void bench_SaveLayout::cleanupTestCase()
{
    TStoreConnection::remove(FConnection);
}

void bench_SaveLayout::saveWindow()
{
    TFormDesignStore store(QSqlDatabase::database(FConnection));
    int shift = 0;
    QBENCHMARK {
        ++shift;
        QVERIFY(store.saveFormRecord(FCode, QStringLiteral("bench"), 400 + shift));
        for (int i = ControlCount - 1; i >= 0; --i) {
            bool found = false;
            QVERIFY(store.saveControlLayout(FCode, QStringLiteral("ctl%1").arg(i),
                                            {i % 700 + shift, i / 700 * 30, 21, 120, std::nullopt}, found));
            QVERIFY(found);
        }
    }
}

QTEST_GUILESS_MAIN(bench_SaveLayout)
#include "bench_save_layout.moc"
