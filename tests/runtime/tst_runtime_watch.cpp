// The host side's design watcher: told of every write another connection or
// program commits to a watched design, on every backend, and of nothing else.
#include "TLayoutSaves.h"
#include "TLibraryConnection.h"
#include "TTestStore.h"

#include "store/TFormDesignStore.h"
#include "store/TStoreConnection.h"
#include "vellmark/Runtime.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// registerDesigns puts all three codes into the store. The tests compare what was told with the
// spelling given to watch, so a code watched in lower case is expected back in lower case.
const QString FormCode = QStringLiteral("FRM_WATCH");
const QString OtherCode = QStringLiteral("FRM_OTHER");
const QString GridCode = QStringLiteral("GRID_WATCH");

// Generous: a watcher looks every one or two seconds, and a loaded machine is slow.
constexpr int TellTimeout = 30000;

// How another program writes the watched design.
enum class TWriter { LayoutSave, WriteAtOnce, RegisterForm, RegisterGrid, StoreTool };

// A live window of two line edits, and one more when grown.
std::unique_ptr<QWidget> liveWindow(bool grown = false)
{
    // The window is never shown. The object names matter: the report of a registration lists an
    // added edit by its object name.
    auto window = std::make_unique<QWidget>();
    window->resize(400, 200);
    QStringList names{QStringLiteral("edtCode"), QStringLiteral("edtName")};
    if (grown)
        names << QStringLiteral("edtNote");
    // Each edit goes 30 below the last: tops of 10 and 40, and 70 for the one that a grown window
    // adds.
    int top = 10;
    for (const QString& name : names) {
        auto* edit = new QLineEdit(window.get());
        edit->setObjectName(name);
        edit->setGeometry(10, top, 120, 24);
        top += 30;
    }
    return window;
}

// A grid of two columns, and one more when grown.
void registerGrid(const QString& connectionString, bool grown)
{
    QStringList fields{QStringLiteral("ItemCode"), QStringLiteral("ItemName")};
    if (grown)
        fields << QStringLiteral("Qty");
    // Declared before the view, so the view is destroyed first and does not outlive the model it
    // shows. The header labels stand in as the field names.
    QStandardItemModel model(1, int(fields.size()));
    model.setHorizontalHeaderLabels(fields);
    QTableView view;
    view.setModel(&model);
    // The qualified name is needed: this helper has the same name as the library's function. A
    // failed check here returns from the helper alone and the calling test runs on until it looks
    // at QTest::currentTestFailed().
    const vellmark::RuntimeReport report = vellmark::registerGrid(&view, GridCode, connectionString);
    QVERIFY2(report.ok, qPrintable(report.error));
}

// Joins the code carried by each recorded signal, in the order told. Comparing the result with a
// single code therefore also checks the count: a second signal would give "FRM_WATCH, FRM_OTHER"
// and fail.
QString describe(const QSignalSpy& spy)
{
    QStringList told;
    for (const QList<QVariant>& signal : spy)
        told << signal.value(0).toString();
    return told.join(QStringLiteral(", "));
}

} // namespace

// Lets a test data column carry the enum in a QVariant. The macro specialises a template, so it
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(TWriter)

class TstRuntimeWatch : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: the one ending in _data fills the table, then the other runs
    // once for each row of it.
    void changesCommittedElsewhereAreTold_data();
    void changesCommittedElsewhereAreTold();
    void writesThatChangeNothingAreNotTold_data();
    void writesThatChangeNothingAreNotTold();
    void unwatchedDesignsAreNotTold_data();
    void unwatchedDesignsAreNotTold();
    void aStoreItCannotOpenIsTriedAgain();

private:
    // The store with FormCode, OtherCode and GridCode registered.
    static void registerDesigns(const TTestStore& store);
};

void TstRuntimeWatch::registerDesigns(const TTestStore& store)
{
    // Each code gets a fresh window of the same two edits. Because a failed check only leaves this
    // function, every test calling it looks at QTest::currentTestFailed() straight afterwards and
    // stops there.
    for (const QString& code : {FormCode, OtherCode}) {
        const std::unique_ptr<QWidget> window = liveWindow();
        const vellmark::RuntimeReport report = vellmark::registerForm(window.get(), code, store.connectionString());
        QVERIFY2(report.ok, qPrintable(report.error));
    }
    // Registered with two columns, so that registering the grown grid later is a real change.
    registerGrid(store.connectionString(), false);
}

void TstRuntimeWatch::changesCommittedElsewhereAreTold_data()
{
    QTest::addColumn<TTestBackend>("backend");
    QTest::addColumn<TWriter>("writer");
    const std::pair<const char*, TWriter> writers[] = {
        {"layout save", TWriter::LayoutSave},       {"hide written at once", TWriter::WriteAtOnce},
        {"window registered", TWriter::RegisterForm}, {"grid registered", TWriter::RegisterGrid},
        {"store tool (another process)", TWriter::StoreTool}};
    // Every backend is crossed with all five writers, so two backends would give ten rows. The
    // values are streamed in the order of the columns added above.
    for (const TTestBackend backend : TTestStore::backends())
        for (const auto& [name, writer] : writers)
            QTest::addRow("%s, %s", TTestStore::name(backend), name) << backend << writer;
}

void TstRuntimeWatch::changesCommittedElsewhereAreTold()
{
    QFETCH(TTestBackend, backend);
    QFETCH(TWriter, writer);
    VELLMARK_TEST_STORE(store, backend);
    registerDesigns(store);
    if (QTest::currentTestFailed())
        return;
    // The designer writes through a connection of its own, apart from the watcher's, since the
    // watcher is meant to tell of what others commit.
    TLibraryConnection designer(store);
    QVERIFY2(designer.problem().isEmpty(), qPrintable(designer.problem()));
    // The store tool takes back a save made before the watch.
    QCOMPARE(saveLayout(designer.db(), FormCode, QStringLiteral("王五"), 77).result, TSaveOutcome::TResult::Saved);
    // Read right after the save, so the highest id is that save's revision, the one the store tool
    // is later asked to revert.
    const qint64 saved = store.scalar(QStringLiteral("select max(id) from SD_Design_Revision")).toLongLong();

    // The registrations and the save with 77 are committed before the watcher exists. The final
    // comparison allows one signal, so telling any of these earlier writes would fail the test.
    vellmark::DesignWatcher watcher(store.connectionString());
    QVERIFY2(watcher.ok(), qPrintable(watcher.error()));
    // Codes compare as the store compares them: without regard to case.
    const QString watched = (writer == TWriter::RegisterGrid ? GridCode : FormCode).toLower();
    watcher.watch(watched);
    QSignalSpy told(&watcher, &vellmark::DesignWatcher::designChanged);

    switch (writer) {
    case TWriter::LayoutSave:
        // The save before the watch used 77, so 140 is a real change and not a save that moves
        // nothing.
        QCOMPARE(saveLayout(designer.db(), FormCode, QStringLiteral("李四"), 140).result,
                 TSaveOutcome::TResult::Saved);
        break;
    case TWriter::WriteAtOnce: {
        TFormDesignStore design(designer.db());
        QList<TControlRow> rows;
        QCOMPARE(design.readControls(FormCode, rows), QString());
        QVERIFY(!rows.isEmpty());
        // The 0 is the value to write and the 1 is the value believed to be stored. If the column
        // held something else, the outcome would be Changed instead of Written and the check below
        // would fail.
        const TWriteOutcome written = design.writeControlColumn(FormCode, rows.first(), lcVisible, 0, 1,
                                                                TRevisionNote{QStringLiteral("李四"), QStringLiteral("hide"), {}});
        QCOMPARE(written.result, TWriteOutcome::TResult::Written);
        break;
    }
    case TWriter::RegisterForm: {
        const std::unique_ptr<QWidget> grown = liveWindow(true);
        const vellmark::RuntimeReport report = vellmark::registerForm(grown.get(), FormCode, store.connectionString());
        QVERIFY2(report.ok, qPrintable(report.error));
        // Exactly one name may be added: the two edits registered before have to be recognised as
        // already there.
        QCOMPARE(report.added, QStringList{QStringLiteral("edtNote")});
        break;
    }
    case TWriter::RegisterGrid:
        registerGrid(store.connectionString(), true);
        break;
    case TWriter::StoreTool: {
        QProcess tool;
        tool.start(QStringLiteral(VELLMARK_STORE_TOOL),
                   {QStringLiteral("revert"), QStringLiteral("--revision"), QString::number(saved),
                    QStringLiteral("--connection"), store.connectionString()});
        // Also false when the program could not be started, so the exit code is looked at only
        // after a real run. The wait blocks without running this thread's event loop.
        QVERIFY(tool.waitForFinished(60000));
        QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
        break;
    }
    }
    // QSignalSpy::wait runs the event loop and counts only signals that arrive during the call. A
    // step put between the write and this line must not run the loop itself, or the signal could
    // be used up early and the wait would time out.
    QVERIFY2(told.wait(TellTimeout), qPrintable(watcher.error()));
    // The writers use FRM_WATCH or GRID_WATCH while the watch was set in lower case, and the
    // signal has to carry the watched spelling, such as frm_watch.
    QCOMPARE(describe(told), watched);
    QVERIFY(watcher.ok());
}

void TstRuntimeWatch::writesThatChangeNothingAreNotTold_data()
{
    TTestStore::addBackendRows();
}

// Silence cannot be waited for directly. The test commits the writes that change nothing, then a
// real change to another watched design, and checks that this last one is all that was told.
void TstRuntimeWatch::writesThatChangeNothingAreNotTold()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(store, backend);
    registerDesigns(store);
    if (QTest::currentTestFailed())
        return;
    TLibraryConnection designer(store);
    QVERIFY2(designer.problem().isEmpty(), qPrintable(designer.problem()));
    vellmark::DesignWatcher watcher(store.connectionString());
    QVERIFY2(watcher.ok(), qPrintable(watcher.error()));
    // Both are needed: this watch gives the silence about FormCode a meaning, and the next one
    // delivers the signal that ends the wait.
    watcher.watch(FormCode);
    watcher.watch(OtherCode);
    QSignalSpy told(&watcher, &vellmark::DesignWatcher::designChanged);

    // Saves that move nothing, a host registering the window it registered
    // before: each commits, and the saves stamp the header's edit time.
    QCOMPARE(saveLayout(designer.db(), FormCode, QStringLiteral("李四"), std::nullopt).result,
             TSaveOutcome::TResult::Saved);
    // Built exactly like the window in registerDesigns, so registering it again finds nothing new.
    const std::unique_ptr<QWidget> same = liveWindow();
    QVERIFY(vellmark::registerForm(same.get(), FormCode, store.connectionString()).ok);
    QCOMPARE(saveLayout(designer.db(), FormCode, QStringLiteral("李四"), std::nullopt).result,
             TSaveOutcome::TResult::Saved);
    // A change of the other design, committed after them, is told after them.
    QCOMPARE(saveLayout(designer.db(), OtherCode, QStringLiteral("李四"), 150).result, TSaveOutcome::TResult::Saved);
    QVERIFY2(told.wait(TellTimeout), qPrintable(watcher.error()));
    // A false signal for FormCode would stand before this code in the joined text and fail the
    // comparison.
    QCOMPARE(describe(told), OtherCode);
}

void TstRuntimeWatch::unwatchedDesignsAreNotTold_data()
{
    TTestStore::addBackendRows();
}

// Runs in two phases: first a watched design is told while the other stays untouched, then the
// same design is written again after unwatch and must stay silent.
void TstRuntimeWatch::unwatchedDesignsAreNotTold()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(store, backend);
    registerDesigns(store);
    if (QTest::currentTestFailed())
        return;
    TLibraryConnection designer(store);
    QVERIFY2(designer.problem().isEmpty(), qPrintable(designer.problem()));
    vellmark::DesignWatcher watcher(store.connectionString());
    QVERIFY2(watcher.ok(), qPrintable(watcher.error()));
    watcher.watch(FormCode);
    watcher.watch(OtherCode);
    QSignalSpy told(&watcher, &vellmark::DesignWatcher::designChanged);

    QCOMPARE(saveLayout(designer.db(), FormCode, QStringLiteral("李四"), 120).result, TSaveOutcome::TResult::Saved);
    QVERIFY2(told.wait(TellTimeout), qPrintable(watcher.error()));
    QCOMPARE(describe(told), FormCode);

    // Drops the signal of the first phase, so the last comparison sees the second phase alone.
    told.clear();
    // Watched in upper case and dropped in lower case: unwatch has to ignore case as well.
    watcher.unwatch(FormCode.toLower());
    // 130 differs from the 120 saved before, so this is a real change and the silence about it
    // comes from unwatch. The save of OtherCode after it ends the wait.
    QCOMPARE(saveLayout(designer.db(), FormCode, QStringLiteral("李四"), 130).result, TSaveOutcome::TResult::Saved);
    QCOMPARE(saveLayout(designer.db(), OtherCode, QStringLiteral("李四"), 130).result, TSaveOutcome::TResult::Saved);
    QVERIFY2(told.wait(TellTimeout), qPrintable(watcher.error()));
    QCOMPARE(describe(told), OtherCode);
}

void TstRuntimeWatch::aStoreItCannotOpenIsTriedAgain()
{
    // Fixed to SQLite because the store has to be a file that can be copied into place later.
    TTestStore store(TTestBackend::Sqlite);
    QVERIFY2(store.isOpen(), qPrintable(store.why()));
    registerDesigns(store);
    if (QTest::currentTestFailed())
        return;
    // The store's file is not there yet.
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("later.sqlite"));
    const QString connectionString = QStringLiteral("Provider=SQLite;Data Source=%1").arg(path);
    vellmark::DesignWatcher watcher(connectionString);
    QVERIFY(!watcher.ok());
    QVERIFY(!watcher.error().isEmpty());
    // Watching is asked for while the store cannot be opened, and has to hold once it can. The
    // code is not watched again below.
    watcher.watch(FormCode);

    // The copy already holds the registered designs, so the watcher finds a complete store at its
    // next try.
    QVERIFY(QFile::copy(store.path(), path));
    // The macro runs the event loop between its checks, which gives the watcher the chance to try
    // again.
    QTRY_VERIFY_WITH_TIMEOUT(watcher.ok(), TellTimeout);
    QSignalSpy told(&watcher, &vellmark::DesignWatcher::designChanged);
    // A second, named connection to the copied file plays the other program. The save below
    // fetches it with false, which returns the connection without opening it again.
    QCOMPARE(TStoreConnection::open(QStringLiteral("later"), connectionString), QString());
    QCOMPARE(saveLayout(QSqlDatabase::database(QStringLiteral("later"), false), FormCode, QStringLiteral("李四"), 90)
                 .result,
             TSaveOutcome::TResult::Saved);
    // Possible here because the QSqlDatabase passed to saveLayout was a temporary and is gone. Qt
    // wants no copy of a connection in use when it is removed.
    TStoreConnection::remove(QStringLiteral("later"));
    QVERIFY2(told.wait(TellTimeout), qPrintable(watcher.error()));
    QCOMPARE(describe(told), FormCode);
}

// The full macro rather than the guiless one, since the tests create widgets.
QTEST_MAIN(TstRuntimeWatch)
#include "tst_runtime_watch.moc"
