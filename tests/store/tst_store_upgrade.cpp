// Creating the current schema and upgrading every earlier store to it, on
// every backend: the host application's four tables (with and without an id
// on the control rows, with duplicate grid columns) and the first release's
// store. The old stores are made here, from the statements of their time.
#include "TOldStores.h"
#include "TLibraryConnection.h"
#include "TTestStore.h"

#include "store/TSchemaDefinition.h"
#include "store/TStoreCatalog.h"
#include "store/TStoreSchema.h"
#include "store/TStoreUpgrade.h"
#include "store/TStoreVersion.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTest>

namespace {

// The store as the library opens it, so that ODBC is ODBC.

QStringList catalogText(const QSqlDatabase& db)
{
    TStoreCatalog catalog;
    // A failed read comes back as the only entry, so a comparison that fails shows the problem
    // text in place of the tables.
    if (const QString problem = readStoreCatalog(db, catalog); !problem.isEmpty())
        return {problem};
    QStringList text;
    for (const QString& table : std::as_const(catalog.tables)) {
        QStringList columns(catalog.columns.value(table).cbegin(), catalog.columns.value(table).cend());
        columns.sort();
        text << table + u':' + columns.join(u',');
    }
    for (const QString& index : std::as_const(catalog.indexes))
        text << QStringLiteral("index ") + index;
    // Tables and indexes are sorted together and columns within their table, so two results
    // compare by content, whatever order the catalogue was read in. Only structure is covered: a
    // change to the rows does not show here.
    text.sort();
    return text;
}

} // namespace

// The upgrade tests share one order: the fixture's connection makes or damages the store first,
// then a TLibraryConnection is opened on it, plan() reports what it finds, and upgrade() is judged
// by a later plan() or by an unchanged catalogue.
class tst_StoreUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void schemaFilesAgree();
    // Qt Test runs a slot named with _data before the test of that name, and the test then once
    // for each row added here.
    void initCreatesTheCurrentSchema_data() { TTestStore::addBackendRows(); }
    void initCreatesTheCurrentSchema();
    void upgradeFromEachEarlierStore_data();
    void upgradeFromEachEarlierStore();
    void duplicatesBlockTheUpgrade_data() { TTestStore::addBackendRows(); }
    void duplicatesBlockTheUpgrade();
    void newerStoreIsRefused_data() { TTestStore::addBackendRows(); }
    void newerStoreIsRefused();
    void damagedCurrentStoreIsRepaired_data() { TTestStore::addBackendRows(); }
    void damagedCurrentStoreIsRepaired();
    void tableWithoutItsKeyIsNotRepaired_data() { TTestStore::addBackendRows(); }
    void tableWithoutItsKeyIsNotRepaired();
};

void tst_StoreUpgrade::schemaFilesAgree()
{
    // The three schema files hold the same tables, columns and keys: a column
    // added to one backend only would be missing from stores of the others.
    const auto shape = [](TDialect::TKind kind) {
        // A column becomes an entry such as SD_Store_Version.version!, where the mark stands for
        // required, and an index becomes its name, table and columns. Column types are left out of
        // the comparison. Order counts, so the files must also list their tables, columns and
        // indexes in the same sequence.
        QStringList text;
        const TSchemaDefinition& schema = TSchemaDefinition::current(kind);
        for (const TSchemaTable& table : schema.tables)
            for (const TSchemaColumn& column : table.columns)
                text << QStringLiteral("%1.%2%3").arg(table.name, column.name, column.required ? u"!" : u"");
        for (const TSchemaIndex& index : schema.indexes)
            text << QStringLiteral("%1 %2(%3)").arg(index.name, index.table, index.columns.join(u','));
        return text;
    };
    const QStringList sqlite = shape(TDialect::TKind::Sqlite);
    // Two known entries show that the list is filled and the mark works both ways: editTime must
    // be optional, version required. Without them, three empty schemas would agree as well.
    QVERIFY(sqlite.contains(QStringLiteral("SD_FormGrid_Main.editTime")));
    QVERIFY(sqlite.contains(QStringLiteral("SD_Store_Version.version!")));
    // The embedded store keeps column descriptions in a table; servers in their catalogue.
    QStringList withoutDescriptions = sqlite.filter(QRegularExpression(QStringLiteral("^(?!SD_ColumnDescription)")));
    // The filter goes by how an entry starts, so it drops the column entries of that table; an
    // index entry starts with the index's own name instead.
    QCOMPARE(shape(TDialect::TKind::PostgreSql), withoutDescriptions);
    QCOMPARE(shape(TDialect::TKind::SqlServer), withoutDescriptions);
}

void tst_StoreUpgrade::initCreatesTheCurrentSchema()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(store, backend, TTestStore::TContent::Empty);
    TLibraryConnection library(store);
    QVERIFY2(library.problem().isEmpty(), qPrintable(library.problem()));

    // An empty store is a version of its own to plan(), not an error.
    QCOMPARE(TStoreUpgrade::plan(library.db()).version, TStoreVersion::Empty);
    const QString created = TStoreUpgrade::init(library.db());
    QVERIFY2(created.isEmpty(), qPrintable(created));
    const TStorePlan plan = TStoreUpgrade::plan(library.db());
    QCOMPARE(plan.version, TStoreVersion::Current);
    QCOMPARE(plan.problems, QStringList());
    QCOMPARE(plan.steps.size(), 0);

    const QStringList before = catalogText(library.db());
    // A second init must refuse by naming a table that is already there, and the catalogue taken
    // before it shows that the refusal changed nothing.
    const QString again = TStoreUpgrade::init(library.db());
    QVERIFY(again.contains(QStringLiteral("SD_FormControl_Design")));
    QCOMPARE(catalogText(library.db()), before);
}

void tst_StoreUpgrade::upgradeFromEachEarlierStore_data()
{
    QTest::addColumn<TTestBackend>("backend");
    QTest::addColumn<TOldStore>("old");
    QTest::addColumn<int>("version");
    for (TTestBackend backend : TTestStore::backends()) {
        const QByteArray name = TTestStore::name(backend);
        // Both kinds of host store carry the same version, so the missing id has to be found from
        // the table itself and not from the version number.
        QTest::newRow(name + "/host tables, no control id") << backend << TOldStore::HostWithoutId << TStoreVersion::HostTables;
        QTest::newRow(name + "/host tables") << backend << TOldStore::HostWithId << TStoreVersion::HostTables;
        QTest::newRow(name + "/first release") << backend << TOldStore::FirstRelease << TStoreVersion::FirstRelease;
    }
}

void tst_StoreUpgrade::upgradeFromEachEarlierStore()
{
    QFETCH(TTestBackend, backend);
    QFETCH(TOldStore, old);
    QFETCH(int, version);
    const bool host = old != TOldStore::FirstRelease;
    // The starting content has to suit the old store, because make() builds its tables in what the
    // macro has set up.
    VELLMARK_TEST_STORE(store, backend, TOldStores::startingContent(old));
    TOldStores::make(store, old);
    TLibraryConnection library(store);
    QVERIFY2(library.problem().isEmpty(), qPrintable(library.problem()));

    // The true lets the upgrade go ahead over duplicate grid columns. With the default options the
    // same host store is blocked, as duplicatesBlockTheUpgrade shows.
    const TStorePlan before = TStoreUpgrade::plan(library.db(), {true});
    QVERIFY2(before.error.isEmpty(), qPrintable(before.error));
    QCOMPARE(before.version, version);
    QVERIFY(!before.steps.isEmpty());
    const TStorePlan done = TStoreUpgrade::upgrade(library.db(), {true});
    // A refusal arrives in blockers and a failure in error, so both must be empty before the
    // upgrade counts as done.
    QVERIFY2(done.error.isEmpty() && done.blockers.isEmpty(),
             qPrintable(done.error + done.blockers.join(u'\n')));

    // Planned with the default options on purpose: duplicates left behind would block here, even
    // though the upgrade itself was allowed to settle them.
    const TStorePlan after = TStoreUpgrade::plan(library.db());
    QCOMPARE(after.version, TStoreVersion::Current);
    QCOMPARE(after.problems, QStringList());
    QCOMPARE(after.steps.size(), 0);
    // The check behind each designer must accept the upgraded store too, apart from what plan()
    // says of it.
    QCOMPARE(TStoreSchema::check(library.db(), TStoreSchema::formDesigner()).missing, QString());
    QCOMPARE(TStoreSchema::check(library.db(), TStoreSchema::gridDesigner()).missing, QString());

    // The rows came through; control rows numbered in the order they were written.
    QCOMPARE(store.rows(QStringLiteral("select controlName, coalesce(Caption, 'null') from SD_FormControl_Design_sub "
                                       "order by id")),
             (QList<QVariantList>{{QStringLiteral("edtCustomer"), QStringLiteral("客户 \"A\"\n")},
                                  {QStringLiteral("edtQty"), QStringLiteral("null")}}));
    // In the host stores each grid column was stored twice, and the later caption carries this
    // suffix. Of four rows two remain, for instance Qty with 数量（新）; the first release has no such
    // pairs, so its captions stay plain.
    const QString newest = host ? QStringLiteral("（新）") : QString();
    QCOMPARE(store.rows(QStringLiteral("select ColumnName, caption from SD_FormGrid_Design order by ColumnOrder, "
                                       "ColumnName")),
             (QList<QVariantList>{{QStringLiteral("Price"), QString(QStringLiteral("单价") + newest)},
                                  {QStringLiteral("Qty"), QString(QStringLiteral("数量") + newest)}}));
}

void tst_StoreUpgrade::duplicatesBlockTheUpgrade()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(store, backend, TOldStores::startingContent(TOldStore::HostWithoutId));
    TOldStores::make(store, TOldStore::HostWithoutId);
    TLibraryConnection library(store);
    QVERIFY2(library.problem().isEmpty(), qPrintable(library.problem()));
    const QStringList before = catalogText(library.db());

    const TStorePlan plan = TStoreUpgrade::plan(library.db());
    // Four grid rows form two pairs. The second is Qty, stored under ids 1 and 3: two rows, newest
    // id 3, older ids just 1. Reading it at position 1 relies on the order in which plan() lists
    // the pairs.
    QCOMPARE(plan.duplicates.size(), 2);
    QCOMPARE(plan.duplicates.at(1).key,
             (QStringList{QStringLiteral("designCode=SO_ORDER_GRID"), QStringLiteral("ColumnName=Qty")}));
    QCOMPARE(plan.duplicates.at(1).rows, 2);
    QCOMPARE(plan.duplicates.at(1).newestId, 3);
    QCOMPARE(plan.duplicates.at(1).olderIds, QList<qint64>{1});
    QVERIFY(!plan.canUpgrade());

    // Nothing is changed: not the tables made before the duplicates were met either.
    const TStorePlan refused = TStoreUpgrade::upgrade(library.db());
    QVERIFY(!refused.blockers.isEmpty());
    QCOMPARE(catalogText(library.db()), before);
    // The catalogue does not show rows, so the count proves separately that no duplicate was
    // deleted.
    QCOMPARE(store.scalar(QStringLiteral("select count(*) from SD_FormGrid_Design")).toInt(), 4);
}

void tst_StoreUpgrade::newerStoreIsRefused()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(store, backend);
    store.exec(QStringLiteral("insert into SD_Store_Version (version) values (?)"), {TStoreVersion::Current + 1});
    // The missing index gives the upgrade something to mend. Without it, an unchanged store would
    // not tell a refusal from an upgrade with nothing to do.
    store.exec(QStringLiteral("drop index IX_Design_Change_revision"));
    TLibraryConnection library(store);
    QVERIFY2(library.problem().isEmpty(), qPrintable(library.problem()));

    const TStorePlan plan = TStoreUpgrade::plan(library.db());
    QCOMPARE(plan.version, TStoreVersion::Current + 1);
    QVERIFY(!plan.canUpgrade());
    QVERIFY(TStoreUpgrade::upgrade(library.db()).blockers.join(u' ').contains(QStringLiteral("newer")));
    // The search is case-sensitive and the name must be spelled as readStoreCatalog gives it; with
    // another spelling this check would pass even if the index had come back.
    QVERIFY(!catalogText(library.db()).contains(QStringLiteral("index ix_design_change_revision")));
}

void tst_StoreUpgrade::damagedCurrentStoreIsRepaired()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(store, backend);
    store.exec(QStringLiteral("drop index UX_FormGrid_Design_column"));
    // Both kinds of damage can be mended, a dropped index and an optional column. A lost key
    // column cannot, which tableWithoutItsKeyIsNotRepaired covers.
    store.exec(QStringLiteral("ALTER TABLE SD_FormGrid_Main DROP COLUMN editTime"));
    TLibraryConnection library(store);
    QVERIFY2(library.problem().isEmpty(), qPrintable(library.problem()));

    const TStorePlan plan = TStoreUpgrade::plan(library.db());
    QCOMPARE(plan.version, TStoreVersion::Current);
    // The exact list also fixes the order: the table's missing column comes before the missing
    // key.
    QCOMPARE(plan.problems, (QStringList{QStringLiteral("table SD_FormGrid_Main lacks column editTime"),
                                         QStringLiteral("key UX_FormGrid_Design_column on SD_FormGrid_Design is missing")}));
    const TStorePlan done = TStoreUpgrade::upgrade(library.db());
    QVERIFY2(done.error.isEmpty() && done.blockers.isEmpty(), qPrintable(done.error + done.blockers.join(u'\n')));
    QCOMPARE(TStoreUpgrade::plan(library.db()).problems, QStringList());
    // The version is recorded once.
    QCOMPARE(store.scalar(QStringLiteral("select count(*) from SD_Store_Version")).toInt(), 1);
}

void tst_StoreUpgrade::tableWithoutItsKeyIsNotRepaired()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(store, backend);
    store.exec(QStringLiteral("DROP TABLE SD_FormGrid_Main"));
    store.exec(QStringLiteral("CREATE TABLE SD_FormGrid_Main (gridName VARCHAR(100))"));
    // With a row in place, adding designCode would mean inventing a value for it.
    store.exec(QStringLiteral("insert into SD_FormGrid_Main (gridName) values (?)"), {QStringLiteral("cxGrid1")});
    TLibraryConnection library(store);
    QVERIFY2(library.problem().isEmpty(), qPrintable(library.problem()));
    const QStringList before = catalogText(library.db());

    const TStorePlan plan = TStoreUpgrade::plan(library.db());
    // The new table also lacks editTime, yet only the key column may be named as a blocker, since
    // an optional column can be added.
    QCOMPARE(plan.blockers, QStringList{QStringLiteral("table SD_FormGrid_Main lacks its key column designCode, which "
                                                       "no upgrade can fill in")});
    QVERIFY(!TStoreUpgrade::upgrade(library.db()).blockers.isEmpty());
    QCOMPARE(catalogText(library.db()), before);
}

// Runs on a QCoreApplication, without a GUI. The moc file is included below because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(tst_StoreUpgrade)
#include "tst_store_upgrade.moc"
