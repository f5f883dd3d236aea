// vellmark-store as an administrator runs it: exit codes, help, one line on
// standard error for a failure, --json, the connection from the environment,
// and init, check and upgrade on every backend.
#include "TOldStores.h"
#include "TTestStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What one run left behind, both streams decoded as UTF-8. A code of -1 means the tool did not
// exit normally, so a crash can't match the 0, 1 or 2 that the tests expect.
struct TRun
{
    int code = -1;
    QString out;
    QString err;
};

// Starts a new process for each call and blocks until it ends, so two runs share nothing but the
// store they are pointed at.
TRun runTool(const QStringList& arguments, const QHash<QString, QString>& environment = {})
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removed before the caller's values go in: a variable left in the developer's shell would
    // give the "no store" row a store, and removing after the loop would drop what initAndCheck
    // passes.
    env.remove(QStringLiteral("VELLMARK_CONNECTION"));
    env.remove(QStringLiteral("VELLMARK_DB_PASSWORD"));
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        env.insert(it.key(), it.value());
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(VELLMARK_STORE_TOOL), arguments);
    // Also false when the tool could not be started. qFatal ends the whole test program, not just
    // the current row; the limit is two minutes.
    if (!tool.waitForFinished(120000))
        qFatal("vellmark-store did not finish");
    // exitCode means something only after a normal exit, hence the test of exitStatus first.
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1, QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

// The list is taken by value, so appending leaves the caller's alone, and the connection goes last
// to keep the command first.
TRun runOn(const TTestStore& store, QStringList arguments)
{
    return runTool(arguments << QStringLiteral("--connection") << store.connectionString());
}

// The exit code is dropped, since check exits with 1 on a store without a version and callers
// still want its report. Output that doesn't parse gives an empty object, and a version that is
// absent or not a number reads as 0 through toInt.
QJsonObject checkJson(const TTestStore& store)
{
    const TRun check = runOn(store, {QStringLiteral("check"), QStringLiteral("--json")});
    return QJsonDocument::fromJson(check.out.toUtf8()).object();
}

// A failure says why in one line.
bool oneErrorLine(const TRun& run)
{
    // Counts newlines over the whole stream: a message with no newline gives 0 and fails, as does
    // one with a second line, which gives 2.
    return run.err.startsWith(QStringLiteral("vellmark-store: ")) && run.err.count(u'\n') == 1;
}

} // namespace

// Qt Test runs the private slots in order of declaration and first calls the slot of the same name
// ending in _data to fill the table. The usage rows need no working store; the other tests run
// once for each backend row.
class tst_StoreTool : public QObject
{
    Q_OBJECT

private slots:
    void usage_data();
    void usage();
    // The rows must have a column called backend, because QFETCH finds a column by the name of the
    // variable it declares.
    void initAndCheck_data() { TTestStore::addBackendRows(); }
    void initAndCheck();
    void upgradeHostStore_data() { TTestStore::addBackendRows(); }
    void upgradeHostStore();
    void moveDesignBetweenStores_data() { TTestStore::addBackendRows(); }
    void moveDesignBetweenStores();
    void olderStoreNamesUpgrade_data() { TTestStore::addBackendRows(); }
    void olderStoreNamesUpgrade();
};

// Exit code 2 is for a command line that can't be acted on, 1 for a valid command that failed, 0
// for help. The text in says is looked for in the stream that belongs to the code.
void tst_StoreTool::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("says");
    QTest::newRow("no command") << QStringList() << 2 << QStringLiteral("Usage: vellmark-store <command>");
    QTest::newRow("unknown command") << QStringList{QStringLiteral("frob")} << 2 << QStringLiteral("unknown command frob");
    QTest::newRow("unknown option") << QStringList{QStringLiteral("check"), QStringLiteral("--frob")} << 2
                                    << QStringLiteral("frob");
    QTest::newRow("stray argument") << QStringList{QStringLiteral("check"), QStringLiteral("frob")} << 2
                                    << QStringLiteral("unexpected argument frob");
    QTest::newRow("no store") << QStringList{QStringLiteral("check")} << 2 << QStringLiteral("VELLMARK_CONNECTION");
    QTest::newRow("no provider") << QStringList{QStringLiteral("check"), QStringLiteral("--connection"),
                                                QStringLiteral("Data Source=x")}
                                 << 2 << QStringLiteral("Provider=");
    QTest::newRow("missing file") << QStringList{QStringLiteral("check"), QStringLiteral("--connection"),
                                                 QStringLiteral("Provider=SQLite;Data Source=/nonexistent/x.sqlite")}
                                  << 1 << QStringLiteral("/nonexistent/x.sqlite");
    // This row and the next two give no connection either, yet the message must name the option
    // that is missing or out of range.
    QTest::newRow("history of nothing") << QStringList{QStringLiteral("history")} << 2 << QStringLiteral("--design-code");
    QTest::newRow("revert of nothing") << QStringList{QStringLiteral("revert")} << 2 << QStringLiteral("--revision");
    QTest::newRow("prune without keep") << QStringList{QStringLiteral("prune"), QStringLiteral("--keep"), QStringLiteral("-1")}
                                        << 2 << QStringLiteral("--keep N");
    QTest::newRow("overview") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("upgrade");
    QTest::newRow("command help") << QStringList{QStringLiteral("upgrade"), QStringLiteral("--help")} << 0
                                  << QStringLiteral("--keep-newest");
}

void tst_StoreTool::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, says);
    const TRun run = runTool(arguments);
    QCOMPARE(run.code, code);
    // Help belongs on standard output and complaints on standard error, so the right text in the
    // wrong stream fails.
    QVERIFY2((code == 0 ? run.out : run.err).contains(says), qPrintable(run.out + run.err));
    // Only failures with code 1 are held to one line; a usage error may print more.
    if (code == 1)
        QVERIFY2(oneErrorLine(run), qPrintable(run.err));
}

// Runs init through the environment but check through --connection, so both ways must lead to the
// same store. It has to start Empty, because init refuses a store that already has its tables, as
// the second run shows.
void tst_StoreTool::initAndCheck()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(store, backend, TTestStore::TContent::Empty);
    // The connection from the environment, a server's password apart from it.
    QString connection = store.connectionString();
    QHash<QString, QString> environment;
    // Cuts from the password to the end: "Provider=P;Data Source=d;Password=w" becomes
    // "Provider=P;Data Source=d". The password must therefore be the last part of the string.
    // Without one, indexOf gives -1 and the string is passed whole.
    if (const qsizetype password = connection.indexOf(QStringLiteral(";Password=")); password >= 0) {
        connection.truncate(password);
        environment.insert(QStringLiteral("VELLMARK_DB_PASSWORD"), qEnvironmentVariable("VELLMARK_TEST_PGPASSWORD"));
    }
    environment.insert(QStringLiteral("VELLMARK_CONNECTION"), connection);

    const TRun init = runTool({QStringLiteral("init")}, environment);
    QVERIFY2(init.code == 0, qPrintable(init.err));
    const QJsonObject check = checkJson(store);
    QCOMPARE(check.value(QStringLiteral("version")).toInt(), 2);
    QCOMPARE(check.value(QStringLiteral("complete")).toBool(), true);
    // Asks the database itself, so the version does not rest on the tool's own report alone.
    QCOMPARE(store.scalar(QStringLiteral("select max(version) from SD_Store_Version")).toInt(), 2);

    const TRun again = runTool({QStringLiteral("init")}, environment);
    QCOMPARE(again.code, 1);
    QVERIFY2(oneErrorLine(again), qPrintable(again.err));
    QVERIFY(again.err.contains(QStringLiteral("already holds")));
}

// The steps build on each other: check, the refused upgrade and the dry run must leave the store
// as it was, or the real upgrade at the end would start from something else.
void tst_StoreTool::upgradeHostStore()
{
    QFETCH(TTestBackend, backend);
    // Both calls must name the same kind of old store: the content is chosen when the store is
    // created, then make works on it.
    VELLMARK_TEST_STORE(store, backend, TOldStores::startingContent(TOldStore::HostWithoutId));
    TOldStores::make(store, TOldStore::HostWithoutId);

    const TRun check = runOn(store, {QStringLiteral("check")});
    QCOMPARE(check.code, 1);
    QVERIFY2(check.out.contains(QStringLiteral("version: none")), qPrintable(check.out));
    QVERIFY2(check.err.contains(QStringLiteral("--keep-newest")), qPrintable(check.err));

    // Duplicates block the upgrade; nothing changes.
    const TRun refused = runOn(store, {QStringLiteral("upgrade")});
    QCOMPARE(refused.code, 1);
    QVERIFY2(oneErrorLine(refused), qPrintable(refused.err));
    QVERIFY2(refused.out.contains(QStringLiteral("ColumnName=Qty: 2 rows, newest id 3")), qPrintable(refused.out));
    // The report that says "none" as text reads as 0 here, where an initialised store gives 2.
    QCOMPARE(checkJson(store).value(QStringLiteral("version")).toInt(), 0);

    const TRun dryRun = runOn(store, {QStringLiteral("upgrade"), QStringLiteral("--dry-run"),
                                      QStringLiteral("--keep-newest")});
    // Succeeds where the plain upgrade was refused, because --keep-newest settles the duplicates.
    // The version and the four rows counted below show that nothing was written.
    QCOMPARE(dryRun.code, 0);
    QVERIFY2(dryRun.out.contains(QStringLiteral("would remove id 1")), qPrintable(dryRun.out));
    QVERIFY2(dryRun.out.contains(QStringLiteral("would remove id 2")), qPrintable(dryRun.out));
    QVERIFY2(dryRun.out.contains(QStringLiteral("create table SD_Store_Version")), qPrintable(dryRun.out));
    QCOMPARE(checkJson(store).value(QStringLiteral("version")).toInt(), 0);
    QCOMPARE(store.scalar(QStringLiteral("select count(*) from SD_FormGrid_Design")).toInt(), 4);

    const TRun upgrade = runOn(store, {QStringLiteral("upgrade"), QStringLiteral("--keep-newest"), QStringLiteral("--json")});
    QVERIFY2(upgrade.code == 0, qPrintable(upgrade.err));
    const QJsonObject done = QJsonDocument::fromJson(upgrade.out.toUtf8()).object();
    QVERIFY(!done.value(QStringLiteral("steps")).toArray().isEmpty());
    QCOMPARE(runOn(store, {QStringLiteral("check")}).code, 0);
    // Of the four rows, ids 1 and 2 are gone, as the dry run announced. The list stands in
    // parentheses because the preprocessor would split the macro's arguments at the comma inside
    // the braces.
    QCOMPARE(store.rows(QStringLiteral("select id from SD_FormGrid_Design order by id")),
             (QList<QVariantList>{{3}, {4}}));
}

// The source is always SQLite and the target varies, so the exported file has to carry a design
// from one backend to another.
void tst_StoreTool::moveDesignBetweenStores()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(test, TTestBackend::Sqlite, TTestStore::TContent::Demo);
    VELLMARK_TEST_STORE(production, backend);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("SO_ORDER_EDIT.json"));

    const TRun list = runOn(test, {QStringLiteral("list"), QStringLiteral("--json")});
    QCOMPARE(list.code, 0);
    QVERIFY2(list.out.contains(QStringLiteral("\"SO_ORDER_EDIT\"")), qPrintable(list.out));
    // The code is given in lower case and must still find the design; the file then holds it in
    // upper case.
    QCOMPARE(runOn(test, {QStringLiteral("export"), QStringLiteral("--design-code"), QStringLiteral("so_order_edit"),
                          QStringLiteral("--output"), file})
                 .code,
             0);
    const QByteArray exported = TTestStore::fileBytes(file);
    QVERIFY(exported.contains("\"designCode\": \"SO_ORDER_EDIT\""));
    QVERIFY(!exported.contains("SO_ORDER_GRID"));

    const TRun dryRun = runOn(production, {QStringLiteral("import"), QStringLiteral("--input"), file,
                                           QStringLiteral("--dry-run")});
    QCOMPARE(dryRun.code, 0);
    QVERIFY2(dryRun.out.contains(QStringLiteral("would add control")), qPrintable(dryRun.out));
    QCOMPARE(production.scalar(QStringLiteral("select count(*) from SD_FormControl_Design_sub")).toInt(), 0);

    const TRun imported = runOn(production, {QStringLiteral("import"), QStringLiteral("--input"), file,
                                             QStringLiteral("--user"), QStringLiteral("admin")});
    QVERIFY2(imported.code == 0, qPrintable(imported.err));
    QVERIFY2(imported.out.contains(QStringLiteral("imported as revision")), qPrintable(imported.out));
    QCOMPARE(production.scalar(QStringLiteral("select userName from SD_Design_Revision")).toString(), QStringLiteral("admin"));
    // Without --output the export goes to standard output. It must equal the first file byte for
    // byte, so nothing that differs between the two stores may show up in it.
    const TRun back = runOn(production, {QStringLiteral("export"), QStringLiteral("--design-code"),
                                         QStringLiteral("SO_ORDER_EDIT")});
    QCOMPARE(back.out.toUtf8(), exported);

    const QString damaged = dir.filePath(QStringLiteral("damaged.json"));
    QFile cut(damaged);
    QVERIFY(cut.open(QIODevice::WriteOnly));
    // Half the bytes leave the outer JSON object unclosed, so the file can't be parsed.
    cut.write(exported.left(exported.size() / 2));
    // QFile buffers its writes; closing puts them on disk before another process reads the file.
    cut.close();
    const TRun refused = runOn(production, {QStringLiteral("import"), QStringLiteral("--input"), damaged});
    QCOMPARE(refused.code, 1);
    QVERIFY2(oneErrorLine(refused) && refused.err.contains(QStringLiteral("nothing was changed")), qPrintable(refused.err));
    QCOMPARE(runOn(production, {QStringLiteral("import")}).code, 2);
    // Still the one revision of the good import: the dry run, the damaged file and the call
    // without --input added none. The id read next depends on there being a single row.
    QCOMPARE(production.scalar(QStringLiteral("select count(*) from SD_Design_Revision")).toInt(), 1);

    // The import is one revision in the history, and one revert takes it back.
    const QString revision = production.scalar(QStringLiteral("select id from SD_Design_Revision")).toString();
    const TRun history = runOn(production, {QStringLiteral("history"), QStringLiteral("--design-code"),
                                            QStringLiteral("SO_ORDER_EDIT")});
    QCOMPARE(history.code, 0);
    QVERIFY2(history.out.contains(QStringLiteral("admin")) && history.out.contains(QStringLiteral("import")),
             qPrintable(history.out));
    const TRun shown = runOn(production, {QStringLiteral("history"), QStringLiteral("--revision"), revision,
                                          QStringLiteral("--json")});
    QCOMPARE(shown.code, 0);
    QVERIFY(!QJsonDocument::fromJson(shown.out.toUtf8())
                 .object()
                 .value(QStringLiteral("revision"))
                 .toObject()
                 .value(QStringLiteral("rows"))
                 .toArray()
                 .isEmpty());
    const TRun reverted = runOn(production, {QStringLiteral("revert"), QStringLiteral("--revision"), revision});
    QVERIFY2(reverted.code == 0, qPrintable(reverted.err));
    // Back to the count from before the import, which the dry run above showed to be 0.
    QCOMPARE(production.scalar(QStringLiteral("select count(*) from SD_FormControl_Design_sub")).toInt(), 0);
    QCOMPARE(runOn(production, {QStringLiteral("prune"), QStringLiteral("--keep"), QStringLiteral("1")}).code, 0);
    QCOMPARE(production.scalar(QStringLiteral("select count(*) from SD_Design_Revision")).toInt(), 1);
}

void tst_StoreTool::olderStoreNamesUpgrade()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(store, backend, TOldStores::startingContent(TOldStore::FirstRelease));
    TOldStores::make(store, TOldStore::FirstRelease);
    // The import reads an empty input, yet the error must be about the upgrade, not the input. A
    // failed check leaves the function, so later commands are then not tried for that backend.
    for (const QStringList& command : {QStringList{QStringLiteral("list")}, QStringList{QStringLiteral("export")},
                                       QStringList{QStringLiteral("import"), QStringLiteral("--input"), QStringLiteral("/dev/null")}}) {
        const TRun run = runOn(store, command);
        QCOMPARE(run.code, 1);
        QVERIFY2(oneErrorLine(run) && run.err.contains(QStringLiteral("run vellmark-store upgrade")), qPrintable(run.err));
    }
}

// The tests need no window system, so a QCoreApplication is enough. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_StoreTool)
#include "tst_store_tool.moc"
