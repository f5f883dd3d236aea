// The sample host's live windows follow their designs: a save made by another
// program shows on the open window without the user doing anything.
#include "../../apps/sample-host/TDesignFollower.h"
#include "TLayoutSaves.h"
#include "TLibraryConnection.h"
#include "TTestStore.h"

#include "vellmark/Runtime.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

// Both windows register under this one code, so a single saved design concerns the two of them.
const QString FormCode = QStringLiteral("FRM_FOLLOW");
constexpr int Timeout = 30000;

// A live window with edtName at 10,10, registered.
std::unique_ptr<QWidget> registeredWindow(const QString& connectionString)
{
    // Gives null when the registration fails, which the caller checks before it goes on. The move
    // at the end is needed because a conditional expression does not move a local by itself, and a
    // unique_ptr cannot be copied.
    auto window = std::make_unique<QWidget>();
    window->resize(400, 200);
    auto* edit = new QLineEdit(window.get());
    edit->setObjectName(QStringLiteral("edtName"));
    edit->setGeometry(10, 10, 120, 24);
    const vellmark::RuntimeReport report = vellmark::registerForm(window.get(), FormCode, connectionString);
    return report.ok ? std::move(window) : nullptr;
}

// Expects edtName to be there, as it is in the windows made above: the pointer found is used
// without a check.
int nameLeft(const QWidget& window)
{
    return window.findChild<QLineEdit*>(QStringLiteral("edtName"))->x();
}

} // namespace

class TstDesignFollower : public QObject
{
    Q_OBJECT

private slots:
    void openWindowsShowAnotherProgramsSave_data();
    void openWindowsShowAnotherProgramsSave();
};

void TstDesignFollower::openWindowsShowAnotherProgramsSave_data()
{
    TTestStore::addBackendRows();
}

void TstDesignFollower::openWindowsShowAnotherProgramsSave()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(store, backend);
    const QString connectionString = store.connectionString();
    std::unique_ptr<QWidget> kept = registeredWindow(connectionString);
    std::unique_ptr<QWidget> closed = registeredWindow(connectionString);
    QVERIFY(kept && closed);

    TDesignFollower follower(connectionString);
    QVERIFY2(follower.problem().isEmpty(), qPrintable(follower.problem()));
    // Each callback holds its window as a raw pointer, so it must not run once that window is
    // destroyed below.
    for (QWidget* window : {kept.get(), closed.get()})
        follower.follow(window, {FormCode}, [window, connectionString] {
            QVERIFY(vellmark::applyForm(window, FormCode, connectionString).ok);
        });
    // A window that closes is followed no more; the other one still is.
    closed.reset();

    TLibraryConnection designer(store);
    QVERIFY2(designer.problem().isEmpty(), qPrintable(designer.problem()));
    // The windows were registered with edtName at 10, so a left of 140 can reach the open one only
    // through this save.
    QCOMPARE(saveLayout(designer.db(), FormCode, QStringLiteral("李四"), 140).result, TSaveOutcome::TResult::Saved);
    // Runs the event loop while it polls and ends as soon as the left matches; the 30 seconds are
    // only the upper limit.
    QTRY_COMPARE_WITH_TIMEOUT(nameLeft(*kept), 140, Timeout);
}

QTEST_MAIN(TstDesignFollower)
#include "tst_design_follower.moc"
