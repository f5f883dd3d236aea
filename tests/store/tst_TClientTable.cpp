// The in-memory client table and the helpers that copy a query into it.
#include "store/TClientTable.h"
#include "store/TClientTableHelpers.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QTest>

// The connection and its table T are shared by all tests, which only read T. The client table and
// its model tester are made anew around each test, so columns, filters and suspensions do not
// carry over.
class tst_TClientTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void definesQueryAndBookkeepingColumns();
    void emptyResultLeavesTableUntouched();
    void copiesRowsWithBookkeepingValues();
    void copiesByPositionUnderTrimmedNames();
    void bookkeepingNameInQueryFails_data();
    void bookkeepingNameInQueryFails();
    void copySwitchesFilterOff();
    void copyDoesNotNotifyPerRow();
    void unreadableValueKeepsItsRow();
    void emptyTextGetsSizeOne_data();
    void emptyTextGetsSizeOne();
    void editsConvertToColumnType();

private:
    QSqlQuery select(const QString& sql);

    QSqlDatabase FDb;
    TClientTable* FTable = nullptr;
    QAbstractItemModelTester* FTester = nullptr;
};

// An in-memory SQLite database lives only as long as its connection, so FDb stays open until
// cleanupTestCase().
void tst_TClientTable::initTestCase()
{
    FDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("clienttable"));
    FDb.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(FDb.open());
    QSqlQuery(FDb).exec(QStringLiteral("create table T (id INTEGER, name TEXT, amount DOUBLE)"));
    QSqlQuery insert(FDb);
    QVERIFY(insert.prepare(QStringLiteral("insert into T values (?, ?, ?)")));
    // The ids are inserted as 3, 1, 2, so tests that expect rows in id order must sort in their
    // query. The null amount belongs to id 1, which is row 0 after sorting.
    const QList<QVariantList> rows = {{3, QStringLiteral("c"), 1.5}, {1, QStringLiteral("a"), QVariant()},
                                      {2, QStringLiteral("b"), 2.0}};
    for (const QVariantList& row : rows) {
        // The three values fill the placeholders in order. After exec() the binding starts again
        // at the first placeholder, so one prepared statement serves all rows.
        for (const QVariant& value : row)
            insert.addBindValue(value);
        QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
    }
}

void tst_TClientTable::cleanupTestCase()
{
    FDb.close();
    // removeDatabase() expects no remaining handle to the connection, so the member is replaced by
    // an empty one first; otherwise Qt warns that the connection is still in use.
    FDb = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("clienttable"));
}

void tst_TClientTable::init()
{
    FTable = new TClientTable;
    // The tester is attached while the table is still empty, so it watches the model through all
    // later changes and reports a broken model rule as a failure of the running test.
    FTester = new QAbstractItemModelTester(FTable, QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void tst_TClientTable::cleanup()
{
    // The tester goes first because it refers to the model and must not outlive it.
    delete FTester;
    delete FTable;
}

// QVERIFY returns without a value and so cannot be used in a function that returns a query. A
// failing statement ends the whole run instead, with the SQL and the driver's message.
QSqlQuery tst_TClientTable::select(const QString& sql)
{
    QSqlQuery query(FDb);
    if (!query.exec(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    return query;
}

void tst_TClientTable::definesQueryAndBookkeepingColumns()
{
    QSqlQuery query = select(QStringLiteral("select id, name, amount from T order by id"));
    // Both helpers report failure as text, so an empty string means success. Defining the fields
    // sets up columns only, and the row count is still 0 below.
    QCOMPARE(DefineClientFields(query, *FTable), QString());

    // The query's own columns come first and the five bookkeeping columns follow, which puts Sflag
    // at 3 and Sindex at 4 for this query.
    const QStringList expected = {"id", "name", "amount", "Sflag", "Sindex", "Ssel", "SDefNote", "XHNoTemp"};
    QStringList names;
    for (const TClientColumn& column : FTable->columns())
        names << column.name;
    QCOMPARE(names, expected);
    QCOMPARE(FTable->columns().at(0).type.id(), int(QMetaType::Int));
    QCOMPARE(FTable->columns().at(1).type.id(), int(QMetaType::QString));
    QCOMPARE(FTable->columns().at(2).type.id(), int(QMetaType::Double));
    QCOMPARE(FTable->columns().at(3).type.id(), int(QMetaType::QString));
    QCOMPARE(FTable->columns().at(3).size, 1);
    QCOMPARE(FTable->columns().at(4).type.id(), int(QMetaType::Int));
    QCOMPARE(FTable->columns().at(5).type.id(), int(QMetaType::Bool));
    QCOMPARE(FTable->columns().at(6).size, 10);
    QCOMPARE(FTable->columns().at(7).type.id(), int(QMetaType::Double));
    QCOMPARE(FTable->rowCount(), 0);
    // Column names are looked up without regard to case: SINDEX finds Sindex.
    QCOMPARE(FTable->columnIndex(QStringLiteral("SINDEX")), 4);
}

void tst_TClientTable::emptyResultLeavesTableUntouched()
{
    QSqlQuery query = select(QStringLiteral("select id, name from T where id < 0"));
    QCOMPARE(DefineClientFields(query, *FTable), QString());
    QCOMPARE(FTable->columnCount(), 2 + 5);
    // The filter is switched on to show that copying an empty result returns before touching it; a
    // copy with rows switches it off.
    FTable->setFilter([](const QVariantList&) { return false; });
    FTable->setFiltered(true);

    // Created after the fields are defined, so only resets caused by the copy are counted. None is
    // expected, as there is nothing for the views to show.
    QSignalSpy resets(FTable, &QAbstractItemModel::modelReset);
    QCOMPARE(CopyQueryRows(query, *FTable), QString());
    QCOMPARE(FTable->rowCount(), 0);
    QVERIFY(FTable->isFiltered());
    QCOMPARE(resets.count(), 0);
}

void tst_TClientTable::copiesRowsWithBookkeepingValues()
{
    QSqlQuery query = select(QStringLiteral("select id, name, amount from T order by id"));
    QCOMPARE(DefineClientFields(query, *FTable), QString());
    QCOMPARE(CopyQueryRows(query, *FTable), QString());

    QCOMPARE(FTable->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        // Sorting by id puts ids 1, 2 and 3 in rows 0, 1 and 2, hence row + 1. Sindex has the same
        // values because it numbers the copied rows from 1.
        QCOMPARE(FTable->value(row, QStringLiteral("id")).toInt(), row + 1);
        QCOMPARE(FTable->value(row, QStringLiteral("Sflag")), QVariant(QStringLiteral("1")));
        QCOMPARE(FTable->value(row, QStringLiteral("Sindex")), QVariant(row + 1));
        QCOMPARE(FTable->value(row, QStringLiteral("Ssel")), QVariant(false));
        const QVariant note = FTable->value(row, QStringLiteral("SDefNote"));
        // SDefNote starts as an empty text, which is a valid value, while XHNoTemp starts as null.
        // Code that tests for null sees the two differently.
        QVERIFY(note.isValid());
        QCOMPARE(note.toString(), QString());
        QVERIFY(FTable->value(row, QStringLiteral("XHNoTemp")).isNull());
    }
    QVERIFY(FTable->value(0, QStringLiteral("amount")).isNull());
    QCOMPARE(FTable->value(2, QStringLiteral("name")), QVariant(QStringLiteral("c")));
    // The copy runs the query to its end, so a caller that wants to read it again has to
    // reposition it or execute it anew.
    QCOMPARE(query.at(), int(QSql::AfterLastRow));
}

// The query's names keep their blanks while the table's are trimmed: " x " becomes "x". A lookup
// in the query by the table's name would miss, so the values have to be matched by position.
void tst_TClientTable::copiesByPositionUnderTrimmedNames()
{
    QSqlQuery query = select(QStringLiteral("select id as \" x \", name as \"  label\" from T order by id"));
    QCOMPARE(DefineClientFields(query, *FTable), QString());
    QCOMPARE(FTable->columns().at(0).name, QStringLiteral("x"));
    QCOMPARE(FTable->columns().at(1).name, QStringLiteral("label"));
    QCOMPARE(CopyQueryRows(query, *FTable), QString());
    QCOMPARE(FTable->value(1, QStringLiteral("x")).toInt(), 2);
    QCOMPARE(FTable->value(1, QStringLiteral("label")).toString(), QStringLiteral("b"));
}

void tst_TClientTable::bookkeepingNameInQueryFails_data()
{
    QTest::addColumn<QString>("name");
    // The last name differs from Sflag only in case; it must be refused too, since column lookup
    // ignores case.
    for (const char* name : {"Sflag", "Sindex", "Ssel", "SDefNote", "XHNoTemp", "sflag"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_TClientTable::bookkeepingNameInQueryFails()
{
    QFETCH(QString, name);
    // The table is filled first so that the refused definition has something it could destroy. One
    // query column, five bookkeeping columns and three rows must remain.
    QSqlQuery previous = select(QStringLiteral("select id from T order by id"));
    QCOMPARE(DefineClientFields(previous, *FTable), QString());
    QCOMPARE(CopyQueryRows(previous, *FTable), QString());

    QSqlQuery query = select(QStringLiteral("select id, name as %1 from T").arg(name));
    QVERIFY(!DefineClientFields(query, *FTable).isEmpty());
    // The table keeps what it had.
    QCOMPARE(FTable->columnCount(), 1 + 5);
    QCOMPARE(FTable->rowCount(), 3);
}

void tst_TClientTable::copySwitchesFilterOff()
{
    QSqlQuery query = select(QStringLiteral("select id from T order by id"));
    QCOMPARE(DefineClientFields(query, *FTable), QString());
    // The filter receives the whole row by column position, so at(0) is the id here.
    FTable->setFilter([](const QVariantList& row) { return row.at(0).toInt() == 2; });
    FTable->setFiltered(true);
    QCOMPARE(CopyQueryRows(query, *FTable), QString());
    QVERIFY(!FTable->isFiltered());
    QCOMPARE(FTable->rowCount(), 3);

    // The copy switched filtering off but kept the filter function. Switching it on again leaves
    // only the row with id 2.
    FTable->setFiltered(true);
    QCOMPARE(FTable->rowCount(), 1);
    QCOMPARE(FTable->value(0, 0).toInt(), 2);
}

void tst_TClientTable::copyDoesNotNotifyPerRow()
{
    QSqlQuery query = select(QStringLiteral("select id from T order by id"));
    QCOMPARE(DefineClientFields(query, *FTable), QString());
    QSignalSpy inserted(FTable, &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(FTable, &QAbstractItemModel::modelReset);
    QCOMPARE(CopyQueryRows(query, *FTable), QString());
    QCOMPARE(inserted.count(), 0);
    // A single reset stands for all three rows, so attached views reload once rather than for each
    // insertion.
    QCOMPARE(resets.count(), 1);
    QVERIFY(!FTable->notificationsSuspended());

    // A suspension in which nothing changed costs the views no reset.
    {
        // The suspension ends when this object goes out of scope at the closing brace, which is
        // why the resets are counted only after the block.
        const TSuspendedNotifications suspended(*FTable);
        QCOMPARE(FTable->value(0, 0).toInt(), 1);
    }
    QCOMPARE(resets.count(), 1);
}

void tst_TClientTable::unreadableValueKeepsItsRow()
{
    // The first column's type comes from the declared INTEGER; the second row's text cannot be held.
    QSqlQuery(FDb).exec(QStringLiteral("create table Mixed (n INTEGER, t TEXT)"));
    // SQLite keeps text that it cannot convert even in an INTEGER column, so the second row really
    // returns a string where the client column holds an int.
    QSqlQuery(FDb).exec(QStringLiteral("insert into Mixed values (1, 'a'), ('not a number', 'b'), (3, 'c')"));
    QSqlQuery query = select(QStringLiteral("select n, t from Mixed order by rowid"));
    QCOMPARE(DefineClientFields(query, *FTable), QString());
    // The caller suspends before copying, and the copy must not end a suspension it did not start:
    // notifications are still suspended after it, until the caller resumes them.
    FTable->suspendNotifications();
    QCOMPARE(CopyQueryRows(query, *FTable), QString());
    QVERIFY(FTable->notificationsSuspended());
    FTable->resumeNotifications();
    QVERIFY(!FTable->notificationsSuspended());
    QCOMPARE(FTable->rowCount(), 3);
    // The cell reads as null, just like a stored null; only isUnread() tells the two apart. The
    // mark is per cell, so the text beside it is unaffected.
    QVERIFY(FTable->value(1, 0).isNull());
    QCOMPARE(FTable->value(1, 1).toString(), QStringLiteral("b"));
    QVERIFY(FTable->isUnread(1, 0));
    QVERIFY(!FTable->isUnread(1, 1));
    QVERIFY(!FTable->isUnread(0, 0));
    QCOMPARE(FTable->value(2, 0).toInt(), 3);

    // Setting the cell makes it the user's value.
    QVERIFY(FTable->setValue(1, 0, 5));
    QVERIFY(!FTable->isUnread(1, 0));
    // The connection outlives this test, so the extra table is removed from it.
    QSqlQuery(FDb).exec(QStringLiteral("drop table Mixed"));
}

void tst_TClientTable::emptyTextGetsSizeOne_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("size");
    // Only text of size 0 is raised to 1. A size of 20 and the unknown size -1 pass through, and
    // so does 0 for an integer.
    QTest::newRow("text of size 0") << int(QMetaType::QString) << 0 << 1;
    QTest::newRow("text of size 20") << int(QMetaType::QString) << 20 << 20;
    QTest::newRow("text of unknown size") << int(QMetaType::QString) << -1 << -1;
    QTest::newRow("integer of size 0") << int(QMetaType::Int) << 0 << 0;
}

void tst_TClientTable::emptyTextGetsSizeOne()
{
    QFETCH(int, type);
    QFETCH(int, length);
    QFETCH(int, size);
    // The blanks around the name check that trimming happens in clientColumnFor() itself, for each
    // type in the data table.
    QSqlField field(QStringLiteral(" f "), QMetaType(type));
    field.setLength(length);
    const TClientColumn column = clientColumnFor(field);
    QCOMPARE(column.name, QStringLiteral("f"));
    QCOMPARE(column.type.id(), type);
    QCOMPARE(column.size, size);
}

void tst_TClientTable::editsConvertToColumnType()
{
    QSqlQuery query = select(QStringLiteral("select id, name from T order by id"));
    QCOMPARE(DefineClientFields(query, *FTable), QString());
    QCOMPARE(CopyQueryRows(query, *FTable), QString());

    // Created after the copy, so only the edits below are counted.
    QSignalSpy changed(FTable, &QAbstractItemModel::dataChanged);
    QVERIFY(FTable->setData(FTable->index(0, 0), QStringLiteral("42")));
    QCOMPARE(FTable->value(0, 0), QVariant(42));
    // Text that does not convert to an int is refused, and the 42 from the edit before it stays.
    QVERIFY(!FTable->setData(FTable->index(0, 0), QStringLiteral("forty")));
    QCOMPARE(FTable->value(0, 0), QVariant(42));
    // Empty text clears a numeric cell to null rather than being refused or read as 0.
    QVERIFY(FTable->setData(FTable->index(0, 0), QString()));
    QVERIFY(FTable->value(0, 0).isNull());
    QVERIFY(FTable->setData(FTable->index(0, FTable->columnIndex(QStringLiteral("Ssel"))), 1));
    QCOMPARE(FTable->value(0, QStringLiteral("Ssel")), QVariant(true));
    // Four edits were tried and three succeeded; the refused one must not announce a change.
    QCOMPARE(changed.count(), 3);
}

// Qt SQL needs an application object to load its drivers, and the model is tested without widgets,
// so a core application is enough.
QTEST_GUILESS_MAIN(tst_TClientTable)
#include "tst_TClientTable.moc"
