// What opening the form layout designer costs for a large window: 2,000
// control rows on the embedded store, half of them hidden, built as surrogates
// with the hidden ones moved to the lower panel, until the window is settled.
// Without a display, run it with QT_QPA_PLATFORM=offscreen.
#include "TTestStore.h"
#include "forms/TfrmDesignForm.h"
#include "host/Session.h"

#include <QTest>

class bench_OpenDesigner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void openWindow();

private:
    static constexpr int ControlCount = 2000;
    const QString FCode = QStringLiteral("BENCH_WINDOW");
    TTestStore FStore;
    TSession FSession;
};

void bench_OpenDesigner::initTestCase()
{
    FStore.exec(QStringLiteral("BEGIN"));
    for (int i = 0; i < ControlCount; ++i)
        FStore.addControl(TTestStore::controlRow(FCode, QStringLiteral("ctl%1").arg(i), QStringLiteral("TEdit"),
                                                 {{QStringLiteral("Visible"), i % 2},
                                                  {QStringLiteral("controlLeft"), i % 7 * 125},
                                                  {QStringLiteral("controlTop"), i / 7 * 30}}));
    FStore.exec(QStringLiteral("COMMIT"));
    FSession.connectionString = FStore.connectionString();
}

void bench_OpenDesigner::openWindow()
{
    QBENCHMARK {
        TfrmDesignForm window(FSession);
        window.fDesignCode = FCode;
        window.resize(900, 700);
        window.show();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(window.surrogates().size(), ControlCount);
    }
}

QTEST_MAIN(bench_OpenDesigner)
#include "bench_open_designer.moc"
