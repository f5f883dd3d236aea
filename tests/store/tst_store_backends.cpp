// The design store statements on every backend, from one test body per case:
// SQLite, PostgreSQL, and PostgreSQL through its ODBC driver.
#include "TLibraryConnection.h"
#include "TTestStore.h"

#include "store/TBatchUpdateModel.h"
#include "store/TClientTable.h"
#include "store/TControlListStore.h"
#include "store/TControlSettingsStore.h"
#include "store/TDialect.h"
#include "store/TFormDesignStore.h"
#include "store/TGridDesignStore.h"
#include "store/TStoreConnection.h"
#include "store/TStoreLog.h"
#include "store/TStoreReason.h"

#include <QSqlDatabase>
#include <QTest>

#include <ctime>

// Who the writes of these tests are recorded as.
static const TRevisionNote TestNote{QStringLiteral("tester"), QStringLiteral("test"), {}};

namespace {

// The design code these tests store under and query by. The grid test uses a code of its own for
// its rows.
const QString Code = QStringLiteral("SO_ORDER_EDIT");

} // namespace

// Opens a TLibraryConnection on the test store and stops the test if it reports a problem. It is a
// macro because QVERIFY2 ends a failing test with a return, which from a helper function would
// leave only the helper. It expands to a declaration and a check, so it belongs at the top level
// of a test body and not under an if without braces.
#define LIBRARY_CONNECTION(name, store)                                                                                \
    TLibraryConnection name(store);                                                                                    \
    QVERIFY2(name.problem().isEmpty(), qPrintable(name.problem()))

// Qt Test runs a slot once per row that its _data partner adds, here one per backend. Such a test
// fetches the backend, makes a store for it, fills that store directly and then connects through
// LIBRARY_CONNECTION. The store classes under test work on connection.db(), while the outcome is
// mostly read back through the test store with plain SQL, so a mistake in a class's own reading
// cannot hide one in its writing.
class tst_StoreBackends : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test finds the rows by name, the slot's name plus _data. If only one of a pair is
    // renamed, QFETCH no longer has a backend to fetch.
    void dialectFollowsTheDatabase_data() { TTestStore::addBackendRows(); }
    void dialectFollowsTheDatabase();
    void formDesignStatements_data() { TTestStore::addBackendRows(); }
    void formDesignStatements();
    void serverTimeIsWrittenByTheServer_data() { TTestStore::addBackendRows(); }
    void serverTimeIsWrittenByTheServer();
    void controlSettingsStatements_data() { TTestStore::addBackendRows(); }
    void controlSettingsStatements();
    void controlListOrder_data() { TTestStore::addBackendRows(); }
    void controlListOrder();
    void gridStatements_data() { TTestStore::addBackendRows(); }
    void gridStatements();
    void columnDescriptionSkipsOnlyDelTables_data() { TTestStore::addBackendRows(); }
    void columnDescriptionSkipsOnlyDelTables();
    // Has no _data partner and so runs once, with a SQLite connection string.
    void failedOpenIsLoggedWithoutPassword();
};

void tst_StoreBackends::initTestCase()
{
    // The client in a zone other than the test server's (UTC): a time that
    // travelled through the client would come back shifted by eight hours.
    qputenv("TZ", "Asia/Shanghai");
    // The C library may keep the zone it has already read, so it is told to read TZ again. This
    // slot runs before the first test, and the zone then holds for the whole process.
    tzset();
}

void tst_StoreBackends::dialectFollowsTheDatabase()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(store, backend);
    LIBRARY_CONNECTION(connection, store);
    // Whatever is not SQLite must be taken for PostgreSQL. That includes the ODBC row, where the
    // kind of server cannot be told from Qt's driver name alone.
    const TDialect::TKind expected =
        backend == TTestBackend::Sqlite ? TDialect::TKind::Sqlite : TDialect::TKind::PostgreSql;
    QCOMPARE(TDialect::forDatabase(connection.db()).kind(), expected);
}

// Follows one design through its life: read two controls, write single columns, save a first
// layout, fail a save, save again, then read the header. The steps build on each other; the values
// expected near the end come from several earlier writes.
void tst_StoreBackends::formDesignStatements()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(store, backend);
    store.addControl(TTestStore::controlRow(Code, QStringLiteral("lbl_Customer"), QStringLiteral("TLabel"),
                                            {{QStringLiteral("Caption"), QStringLiteral("客户")},
                                             {QStringLiteral("isMust"), 1}}));
    store.addControl(TTestStore::controlRow(Code, QStringLiteral("edt_Customer"), QStringLiteral("TEdit")));
    LIBRARY_CONNECTION(connection, store);
    TFormDesignStore design(connection.db());

    QList<TControlRow> rows;
    QCOMPARE(design.readControls(Code, rows), QString());
    QCOMPARE(rows.size(), 2);
    // The size check above returns on failure, so both indexes are in range here. The label was
    // added first and must come first; sorted by name, edt_Customer would precede lbl_Customer.
    const TControlRow label = rows.at(0);
    const TControlRow edit = rows.at(1);
    QCOMPARE(edit.controlName, QStringLiteral("edt_Customer"));
    // Starts as false so that the true checked below can only come from the stored 1.
    bool isMust = false;
    QCOMPARE(design.readIsMust(Code, label, isMust), QString());
    QVERIFY(isMust);

    // The value read earlier goes along with the new one. The local copy in edit is const and
    // keeps the old value, which matters for the check of Visible after the first layout save.
    QCOMPARE(design.writeControlColumn(Code, edit, lcVisible, 0, edit.stored[lcVisible], TestNote).result,
             TWriteOutcome::TResult::Written);
    // The apostrophes would end a string literal if the caption were pasted into the statement.
    // The caption is read back below and must be the same to the character.
    QCOMPARE(design.writeControlColumn(Code, label, lcCaption, QStringLiteral("客户 'A'"), label.stored[lcCaption], TestNote).result,
             TWriteOutcome::TResult::Written);
    // For saves whose writes are known beforehand: the callback ignores the stored layout it is
    // given, and the layout returned in now is dropped. The first save below calls
    // design.saveLayout itself because it needs to look at both.
    const auto saveLayout = [&](const QString& userName, int height, const TLayoutWrites& writes) {
        TStoredLayout now;
        return design.saveLayout(Code, userName, height, {},
                                 [&](const TStoredLayout&) { return std::optional(writes); }, now, TestNote);
    };
    // The first save finds no header, as the designer did: it reads the
    // rows of the changed controls only, as they are stored now.
    QList<TControlRow> read;
    TStoredLayout first;
    const TControlWrite moved{edit, {{lcLeft, 11}, {lcTop, 12}, {lcHeight, 13}, {lcWidth, 14}}};
    // The callback receives the stored rows and answers with the writes to make, so the decision
    // is taken on what the store holds at that point and not on the earlier read.
    QCOMPARE(design.saveLayout(Code, QStringLiteral("张三"), 300, {{}, {edit.id}, {}, false},
                               [&](const TStoredLayout& stored) {
                                   read = stored.controls;
                                   return std::optional(TLayoutWrites{{moved}, {}});
                               },
                               first, TestNote).result,
             TSaveOutcome::TResult::Saved);
    // Only the requested id may come back; the label, which did not move, is left out.
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first().id, edit.id);
    // The 0 is from writeControlColumn above. The copy in edit was read before that write, so this
    // shows the row was read afresh for the save.
    QCOMPARE(read.first().stored[lcVisible].toInt(), 0);
    // A control without a row fails the save, which then writes nothing.
    TControlRow missing;
    missing.controlName = QStringLiteral("missing");
    // The valid write comes first on purpose: Left 99 could already have reached the store when
    // the missing control fails. The check below still expects Left 11, so the whole save has to
    // be undone and not just stopped.
    QCOMPARE(saveLayout(QStringLiteral("李四"), 300, {{TControlWrite{edit, {{lcLeft, 99}}}, TControlWrite{missing, {{lcLeft, 1}}}}, 320}).result,
             TSaveOutcome::TResult::Failed);

    const QList<QVariantList> edited = store.rows(
        QStringLiteral("select Visible, controlLeft, controlTop, controlHeight, controlWidth from SD_FormControl_Design_sub "
                       "where controlName = ?"),
        {QStringLiteral("edt_Customer")});
    QCOMPARE(edited, (QList<QVariantList>{{0, 11, 12, 13, 14}}));
    QCOMPARE(store.scalar(QStringLiteral("select Caption from SD_FormControl_Design_sub where controlName = ?"),
                          {QStringLiteral("lbl_Customer")})
                 .toString(),
             QStringLiteral("客户 'A'"));

    // The height in the writes is the one stored: 310 is expected in the header, not the 300
    // passed beside the user name. Createman stays with the first saver, while editman moves to
    // the latest.
    QCOMPARE(saveLayout(QStringLiteral("李四"), 300, {{}, 310}).result, TSaveOutcome::TResult::Saved);
    const QList<QVariantList> header = store.rows(
        QStringLiteral("select Createman, editman, ParentHeight from SD_FormControl_Design where designCode = ?"), {Code});
    QCOMPARE(header, (QList<QVariantList>{{QStringLiteral("张三"), QStringLiteral("李四"), 310}}));
    std::optional<THeaderRow> headerRead;
    QCOMPARE(design.readFormRecord(Code, headerRead), QString());
    // An empty optional would mean no header was read, so this must hold before the dereference
    // below.
    QVERIFY(headerRead);
    QCOMPARE(headerRead->ParentHeight.toInt(), 310);
}

// Checks that the times in the header come from the server's clock, in the server's zone, whatever
// zone initTestCase() gave the client.
void tst_StoreBackends::serverTimeIsWrittenByTheServer()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(store, backend);
    LIBRARY_CONNECTION(connection, store);
    TFormDesignStore design(connection.db());
    // The first save makes the header and the second finds it there, so a new and a changed header
    // are both covered. Neither save writes a control, and an empty set of writes still counts as
    // saved.
    for (const QString& userName : {QStringLiteral("张三"), QStringLiteral("李四")}) {
        TStoredLayout now;
        QCOMPARE(design.saveLayout(Code, userName, 300, {},
                                   [](const TStoredLayout&) { return std::optional(TLayoutWrites{}); }, now, TestNote).result,
                 TSaveOutcome::TResult::Saved);
    }

    // Both times against the server's own clock, in seconds, computed by the server.
    const QString age = backend == TTestBackend::Sqlite
                            ? QStringLiteral("select (julianday(datetime('now', 'localtime')) - julianday(%1)) * 86400 "
                                             "from SD_FormControl_Design where designCode = ?")
                            : QStringLiteral("select extract(epoch from localtimestamp - %1) "
                                             "from SD_FormControl_Design where designCode = ?");
    // A column name cannot be a bound parameter, so it is put into the text through %1, from this
    // fixed list. SQLite gives the difference in days, hence the factor 86400; PostgreSQL gives
    // seconds directly. The limit of 600 seconds leaves room for a slow run, yet a shift of eight
    // hours, 28800 seconds, fails clearly in either direction.
    for (const char* column : {"CreateTime", "editTime"}) {
        const double seconds = store.scalar(age.arg(QLatin1String(column)), {Code}).toDouble();
        QVERIFY2(qAbs(seconds) < 600, qPrintable(QStringLiteral("%1 is %2 s off the server's time").arg(column).arg(seconds)));
    }
}

void tst_StoreBackends::controlSettingsStatements()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(store, backend);
    store.addControl(TTestStore::controlRow(Code, QStringLiteral("edt_Customer"), QStringLiteral("TEdit"),
                                            {{QStringLiteral("tabOrder"), 3}, {QStringLiteral("isMust"), 0}}));
    LIBRARY_CONNECTION(connection, store);
    TControlSettingsStore settings(connection.db());

    TControlSettings loaded;
    // Done and NoRow are separate outcomes, so a control without a row can be told from a
    // statement that failed. The tab order, stored as the number 3, is loaded as text.
    QCOMPARE(settings.load(Code, QStringLiteral("edt_Customer"), loaded).outcome, TControlSettingsStore::TOutcome::Done);
    QCOMPARE(loaded.tabOrder, QStringLiteral("3"));
    QCOMPARE(settings.load(Code, QStringLiteral("missing"), loaded).outcome, TControlSettingsStore::TOutcome::NoRow);

    // Each field gets a value different from the stored one: isMust goes from 0 to 1 and tabOrder
    // from 3 to 7. The apostrophe in DefaultValue must survive the statement, as the row read back
    // shows.
    TControlSettingsEdit edit;
    edit.Caption = QStringLiteral("客户");
    edit.LabelCtrlName = QStringLiteral("lbl_Customer");
    edit.setIsMust = true;
    edit.tabOrder = 7;
    edit.InitSql = QStringLiteral("select 1");
    edit.MustCheckType = QStringLiteral("非空验证");
    edit.DefaultValue = QStringLiteral("it's");
    QCOMPARE(settings.save(Code, QStringLiteral("edt_Customer"), edit, TestNote).outcome, TControlSettingsStore::TOutcome::Done);
    const QList<QVariantList> row = store.rows(
        QStringLiteral("select Caption, LabelCtrlName, isMust, tabOrder, InitSql, MustCheckType, DefaultValue "
                       "from SD_FormControl_Design_sub where controlName = ?"),
        {QStringLiteral("edt_Customer")});
    QCOMPARE(row, (QList<QVariantList>{{QStringLiteral("客户"), QStringLiteral("lbl_Customer"), 1, 7,
                                        QStringLiteral("select 1"), QStringLiteral("非空验证"), QStringLiteral("it's")}}));

    // A row deleted meanwhile is a failure that says so, not a quiet nothing.
    const TControlSettingsStore::TResult missing = settings.save(Code, QStringLiteral("missing"), edit, TestNote);
    // Loading a missing control gives NoRow, but saving to one is Failed with the reason for a
    // vanished row, since the user's changes would otherwise be lost without a word.
    QCOMPARE(missing.outcome, TControlSettingsStore::TOutcome::Failed);
    QCOMPARE(missing.reason, RowGoneReason());
}

// The list is ordered by position, top first and then left. The controls are added as c, b, a; a
// and b share top 10, so left 20 before 90 decides between them, and c at top 40 comes last
// although its left, 5, is the smallest.
void tst_StoreBackends::controlListOrder()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(store, backend);
    const auto at = [](int left, int top) {
        return QVariantMap{{QStringLiteral("controlLeft"), left}, {QStringLiteral("controlTop"), top}};
    };
    store.addControl(TTestStore::controlRow(Code, QStringLiteral("c"), QStringLiteral("TEdit"), at(5, 40)));
    store.addControl(TTestStore::controlRow(Code, QStringLiteral("b"), QStringLiteral("TEdit"), at(90, 10)));
    store.addControl(TTestStore::controlRow(Code, QStringLiteral("a"), QStringLiteral("TEdit"), at(20, 10)));
    LIBRARY_CONNECTION(connection, store);
    TClientTable table;
    QVERIFY(TControlListStore::load(connection.db(), Code, table).isEmpty());
    QStringList names;
    for (int row = 0; row < table.rowCount(); ++row)
        names << table.value(row, QStringLiteral("controlName")).toString();
    QCOMPARE(names, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

// Takes one grid through load, a conflicting save, a save that keeps the local changes, switching
// columns on and off, a second save and deletion. used and state are carried from step to step, so
// a step moved or left out changes what the later ones expect.
void tst_StoreBackends::gridStatements()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(store, backend);
    const QString grid = QStringLiteral("SO_ORDER_GRID");
    // Adds one column row. addFlag is the opposite of valid, and formId is 0 so that a row written
    // later with the form's own id can be recognised.
    const auto column = [&](const QString& name, int valid, int order) {
        store.insert(QStringLiteral("SD_FormGrid_Design"),
                     {{QStringLiteral("formId"), 0}, {QStringLiteral("designCode"), grid},
                      {QStringLiteral("ColumnName"), name}, {QStringLiteral("fieldName"), name},
                      {QStringLiteral("caption"), name + QStringLiteral(" caption")}, {QStringLiteral("valid"), valid},
                      {QStringLiteral("addFlag"), valid ? 0 : 1}, {QStringLiteral("width"), 80},
                      {QStringLiteral("ColumnOrder"), order}});
    };
    // Qty has order 1 and BillNo order 2, so loading puts Qty in row 0 although it is added
    // second. Brand is not valid and belongs to the unused fields.
    column(QStringLiteral("BillNo"), 1, 2);
    column(QStringLiteral("Qty"), 1, 1);
    column(QStringLiteral("Brand"), 0, 3);
    LIBRARY_CONNECTION(connection, store);
    const TGridDesignStore design(connection.db(), grid);

    TClientTable used;
    TGridSavedBy savedBy;
    QVERIFY(design.loadColumns(used, savedBy).isEmpty());
    // No main row exists yet, so there is nobody to name as the last saver and the value stays at
    // its default.
    QCOMPARE(savedBy, TGridSavedBy());
    QCOMPARE(used.rowCount(), 2);
    QCOMPARE(used.value(0, QStringLiteral("ColumnName")).toString(), QStringLiteral("Qty"));
    TBatchUpdateModel unused;
    QVERIFY(design.loadUnusedFields(unused).isEmpty());
    QCOMPARE(unused.rowCount(), 1);

    // Keeps each row's values, in column order, as they were loaded. This has to happen before the
    // setValue calls below, or the snapshot would already contain the edits.
    TGridColumnsState state;
    for (int row = 0; row < used.rowCount(); ++row) {
        QVariantList values;
        for (int column = 0; column < used.columnCount(); ++column)
            values << used.value(row, column);
        state.loaded << values;
    }
    // At this point the store still holds exactly what was loaded.
    state.stored = state.loaded;

    // Row 0 is Qty and row 1 is BillNo. Both columns start with width 80, so 120 and 90 can be
    // told apart in the store afterwards.
    used.setValue(0, used.columnIndex(QStringLiteral("caption")), QStringLiteral("数量"));
    used.setValue(0, used.columnIndex(QStringLiteral("width")), 120);
    used.setValue(1, used.columnIndex(QStringLiteral("width")), 90);
    // The other row has gone from the store since loading, but was changed
    // here: the save asks, and keeping this list's column adds it again.
    store.exec(QStringLiteral("delete from SD_FormGrid_Design where ColumnName = ?"), {QStringLiteral("BillNo")});
    const TGridSaveInput input{5, {QStringLiteral("p_Query"), QStringLiteral("@a|b,"), {}}, grid, QStringLiteral("张三")};
    // Only BillNo is named as a conflict. Qty was changed here too, but its stored row is still as
    // loaded. The same arguments are then passed again with KeepMine as the answer.
    TGridSaveResult saved = design.save(used, state, unused, input, TMergeChoice::Ask, TestNote);
    QCOMPARE(saved.outcome, TGridSaveResult::TOutcome::Conflicts);
    QCOMPARE(saved.conflicts, QStringList{QStringLiteral("BillNo")});
    saved = design.save(used, state, unused, input, TMergeChoice::KeepMine, TestNote);
    QCOMPARE(saved.outcome, TGridSaveResult::TOutcome::Saved);
    QVERIFY2(saved.reason.isEmpty(), qPrintable(saved.reason));
    QCOMPARE(store.rows(QStringLiteral("select caption, width from SD_FormGrid_Design where ColumnName = ?"),
                        {QStringLiteral("Qty")}),
             (QList<QVariantList>{{QStringLiteral("数量"), 120}}));
    // The deleted row had formId 0; the 5 comes from the input and shows that the row was added
    // anew. Its width is the edited 90, not the 80 that was loaded.
    QCOMPARE(store.rows(QStringLiteral("select formId, valid, IsOrder, width from SD_FormGrid_Design where ColumnName = ?"),
                        {QStringLiteral("BillNo")}),
             (QList<QVariantList>{{5, 1, 1, 90}}));

    // The save is recorded as this user's, at the server's time.
    QCOMPARE(state.savedBy.editman.toString(), QStringLiteral("张三"));
    QVERIFY(!state.savedBy.editTime.isNull());
    QVERIFY(!store.scalar(QStringLiteral("select editTime from SD_FormGrid_Main")).isNull());

    // Fields are switched on by name and columns switched off by id. Row 0 of used is Qty, so
    // afterwards Qty has valid 0 and Brand has 1; all three rows stay in the table.
    QVERIFY(design.enableField(QStringLiteral("Brand"), TestNote).isEmpty());
    QVERIFY(design.disableColumns({used.value(0, QStringLiteral("id"))}, TestNote).isEmpty());
    QCOMPARE(store.rows(QStringLiteral("select ColumnName, valid from SD_FormGrid_Design order by ColumnName")),
             (QList<QVariantList>{{QStringLiteral("BillNo"), 1}, {QStringLiteral("Brand"), 1}, {QStringLiteral("Qty"), 0}}));

    // The first save made the main row; a later one leaves its procedure as stored.
    const TGridSaveInput otherInput{5, {QStringLiteral("p_Query2"), QStringLiteral("@c|d,"), {}}, grid,
                                    QStringLiteral("李四")};
    // Runs on the same used and state as the save before it. BillNo is back in the store, so even
    // with Ask there is no conflict to report.
    QCOMPARE(design.save(used, state, unused, otherInput, TMergeChoice::Ask, TestNote).outcome, TGridSaveResult::TOutcome::Saved);
    QCOMPARE(store.scalar(QStringLiteral("select editman from SD_FormGrid_Main")).toString(), QStringLiteral("李四"));
    std::optional<TGridMainRow> main;
    QVERIFY(design.loadMainRow(main).isEmpty());
    QVERIFY(main);
    QCOMPARE(main->newProcedureName, QStringLiteral("p_Query"));
    QCOMPARE(main->ProcedureParam, QStringLiteral("@a|b,"));

    // Removes the rows themselves, unlike disableColumns. The count needs no condition because the
    // rows of this one grid are all the test added.
    QVERIFY(design.deleteColumns(TestNote).isEmpty());
    QCOMPARE(store.scalar(QStringLiteral("select count(*) from SD_FormGrid_Design")).toInt(), 0);
}

void tst_StoreBackends::columnDescriptionSkipsOnlyDelTables()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(store, backend);
    // "ProductModel" ends in "odel", which an unescaped "%_del" takes for "_del".
    store.describeColumn(QStringLiteral("ProductModel"), QStringLiteral("ModelNo"), QStringLiteral("型号"));
    // Weight is described only in a table whose name really ends in _del, so no description may be
    // found for it.
    store.describeColumn(QStringLiteral("SO_OrderDetail_del"), QStringLiteral("Weight"), QStringLiteral("旧重量"));
    store.describeColumn(QStringLiteral("SO_OrderDetail"), QStringLiteral("Color"), QStringLiteral("颜色"));
    store.describeColumn(QStringLiteral("Item"), QStringLiteral("Color"), QStringLiteral("商品颜色"));
    LIBRARY_CONNECTION(connection, store);
    const TGridDesignStore design(connection.db(), Code);

    QString description;
    QVERIFY(design.columnDescription(QStringLiteral("ModelNo"), description).isEmpty());
    QCOMPARE(description, QStringLiteral("型号"));
    // description still holds the text found for ModelNo. Finding nothing is not an error, but the
    // call must clear the old text.
    QVERIFY(design.columnDescription(QStringLiteral("Weight"), description).isEmpty());
    QCOMPARE(description, QString());
    // The greatest description wins.
    QVERIFY(design.columnDescription(QStringLiteral(" Color "), description).isEmpty());
    // Both tables describing Color count here. 颜 (U+989C) sorts after 商 (U+5546), so 颜色 is the
    // greater text. The spaces around the name passed in must not matter.
    QCOMPARE(description, QStringLiteral("颜色"));
}

// A failed open must leave one log line that still helps to find the cause, with the password
// masked in the log and absent from the problem returned.
void tst_StoreBackends::failedOpenIsLoggedWithoutPassword()
{
    QVERIFY2(!lcStore().isInfoEnabled(), "the store's log is off unless an administrator switches it on");
    // A message handler is a plain function pointer, so the lambda below cannot capture anything
    // and needs a static list. A static outlives the call, hence the clear().
    static QStringList logged;
    logged.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("vellmark.store.info=true"));
    // Keeps the store's messages only. Those of other categories are dropped while this handler is
    // installed.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context,
                                                                const QString& text) {
        if (QByteArray(context.category) == "vellmark.store")
            logged << text;
    });
    // The password also appears as the last part of the path, so masking just the Password field
    // would not be enough. The directory does not exist, which makes the open fail.
    const QString problem = TStoreConnection::open(
        QStringLiteral("logged"), QStringLiteral("Provider=SQLite;Data Source=/nonexistent/S3cret-pw;Password=S3cret-pw"));
    // Put back before the first check: a failing QVERIFY returns at once and would leave this
    // handler installed.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(!problem.isEmpty());
    QVERIFY(!problem.contains(QStringLiteral("S3cret-pw")));
    QCOMPARE(logged.size(), 1);
    // The directory stays readable and only the part equal to the password is replaced, so the log
    // still tells which place was tried.
    QVERIFY2(logged.constFirst().contains(QStringLiteral("/nonexistent/***")), qPrintable(logged.constFirst()));
    QVERIFY(!logged.constFirst().contains(QStringLiteral("S3cret-pw")));
}

// Gives the tests a QCoreApplication, which Qt's SQL module needs, without a GUI. The moc output
// is included below because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(tst_StoreBackends)
#include "tst_store_backends.moc"

