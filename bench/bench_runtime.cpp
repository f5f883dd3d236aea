// What the host side costs a host when a large window opens on the embedded
// store: registering 2,000 controls (every row present, so only the defaults
// are written) and applying their design.
#include "TTestStore.h"

#include "vellmark/Runtime.h"

#include <QLineEdit>
#include <QTest>

class bench_Runtime : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void registerWindow();
    void applyWindow();

private:
    static constexpr int ControlCount = 2000;
    const QString FCode = QStringLiteral("BENCH_LIVE");
    TTestStore FStore;
    QWidget FForm;
};

void bench_Runtime::initTestCase()
{
    for (int i = 0; i < ControlCount; ++i) {
        auto* edit = new QLineEdit(&FForm);
        edit->setObjectName(QStringLiteral("ctl%1").arg(i));
        edit->setGeometry(i % 7 * 130, i / 7 * 24, 120, 21);
    }
    const vellmark::RuntimeReport first = vellmark::registerForm(&FForm, FCode, FStore.connectionString());
    QVERIFY2(first.ok, qPrintable(first.error));
    QCOMPARE(first.added.size(), ControlCount);
}

void bench_Runtime::registerWindow()
{
    QBENCHMARK {
        const vellmark::RuntimeReport report = vellmark::registerForm(&FForm, FCode, FStore.connectionString());
        QVERIFY(report.ok && report.added.isEmpty());
    }
}

void bench_Runtime::applyWindow()
{
    QBENCHMARK {
        const vellmark::RuntimeReport report = vellmark::applyForm(&FForm, FCode, FStore.connectionString());
        QVERIFY(report.ok && report.applied.size() == ControlCount);
    }
}

QTEST_MAIN(bench_Runtime)
#include "bench_runtime.moc"
