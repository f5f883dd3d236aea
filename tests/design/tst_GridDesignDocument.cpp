// The design of one grid without any window: loading it, editing the lists as
// their views do, saving with another user writing in between, enabling,
// disabling and resetting columns.
#include "TTestStore.h"

#include "design/TGridDesignDocument.h"
#include "store/TBatchUpdateModel.h"
#include "store/TClientTable.h"
#include "store/TStoreConnection.h"

#include <QTest>
#include <QUuid>

#include <memory>

namespace {

// The outer blanks are part of the key. The tables hold them and queries bind them, while gridName
// gives the trimmed form, so the tests notice when the two are mixed up.
const QString Code = QStringLiteral(" SO_GRID ");

// A column row that is in use, shown and 50 wide. ColumnName and fieldName get the same text.
// Entries in more replace the ones set here, which is how an unused field is made with valid 0 and
// addFlag 1.
QVariantMap column(const QString& name, const QString& caption, int order, const QVariantMap& more = {})
{
    QVariantMap row{{QStringLiteral("designCode"), Code},    {QStringLiteral("ColumnName"), name},
                    {QStringLiteral("fieldName"), name},      {QStringLiteral("caption"), caption},
                    {QStringLiteral("valid"), 1},             {QStringLiteral("addFlag"), 0},
                    {QStringLiteral("width"), 50},            {QStringLiteral("Visible"), 1},
                    {QStringLiteral("ColumnOrder"), order}};
    row.insert(more);
    return row;
}

// The column rows of the grid, by ColumnName.
const QString Stored = QStringLiteral("select ColumnName, caption, width, Visible, ColumnOrder, valid "
                                      "from SD_FormGrid_Design where designCode=? order by ColumnName");

} // namespace

// Lets a TMergeChoice pass through addColumn and QFETCH, which hold values by metatype. The macro
// has to stand outside any namespace, so it cannot move into the one above.
Q_DECLARE_METATYPE(TMergeChoice)

class tst_GridDesignDocument : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadsTheGridAsStored();
    void loadsAGridWithoutMainRow();
    void editsAreWrittenBySave_data();
    void editsAreWrittenBySave();
    void anotherWriterInBetween_data();
    void anotherWriterInBetween();
    void failedSaveWritesNothing_data();
    void failedSaveWritesNothing();
    void anotherDesignerIsNamed();
    void enableAndDisable();
    void rowsOfOneNameAreDisabledApart();
    void resetRemovesEveryColumnRow();

private:
    // Edits a cell as a view does.
    static void edit(TFieldTableModel* list, int row, const QString& column, const QVariant& value);
    // Reads the tables and not the lists. The rows come as c1, c2, u, while the columns list is
    // sorted by ColumnOrder and starts with c2; expected values have to follow the right one of
    // the two orders.
    QList<QVariantList> stored() { return FStore->rows(Stored, {Code}); }

    // The store has to outlive the connection, and the connection has to outlive the document.
    // cleanup releases them in that order, innermost first.
    std::unique_ptr<TTestStore> FStore;
    QString FConnection;
    std::unique_ptr<TGridDesignDocument> FDocument;
};

// Each test starts with a loaded document. Row 0 of the columns is c2 and row 1 is c1, while u is
// row 0 of the unused fields. The tests address rows by these numbers.
void tst_GridDesignDocument::init()
{
    FStore = std::make_unique<TTestStore>();
    // A store that cannot be reached skips the test, unless the run requires the server; then it
    // is a failure, so that a broken setup does not pass as skipped tests.
    if (!FStore->isOpen()) {
        if (TTestStore::serverRequired())
            QFAIL(qPrintable(FStore->why()));
        QSKIP(qPrintable(FStore->why()));
    }
    // c2 is ordered before c1; u is an added field that is not used.
    FStore->insert(QStringLiteral("SD_FormGrid_Design"), column(QStringLiteral("c1"), QStringLiteral("甲"), 2));
    // Inserted after c1 but with the lower ColumnOrder, so a list in order of insertion would show
    // up at once.
    FStore->insert(QStringLiteral("SD_FormGrid_Design"), column(QStringLiteral("c2"), QStringLiteral("乙"), 1));
    FStore->insert(QStringLiteral("SD_FormGrid_Design"),
                   column(QStringLiteral("u"), QStringLiteral("未起用"), 3,
                          {{QStringLiteral("valid"), 0}, {QStringLiteral("addFlag"), 1}}));
    // The blanks in the procedure name are there to see it trimmed when loaded and left alone when
    // saved.
    FStore->insert(QStringLiteral("SD_FormGrid_Main"),
                   {{QStringLiteral("designCode"), Code}, {QStringLiteral("gridName"), QStringLiteral("订单")},
                    {QStringLiteral("newProcedureName"), QStringLiteral(" p_Order ")},
                    {QStringLiteral("ProcedureParam"), QStringLiteral("@a|edtA,")},
                    {QStringLiteral("GridType"), QStringLiteral("0")}});

    // The library's own connection, as the window gets it.
    FConnection = QStringLiteral("document-") + QUuid::createUuid().toString(QUuid::Id128);
    // These calls return the reason for a failure, and an empty string is success. Comparing with
    // QString() makes the test output show that reason.
    QCOMPARE(TStoreConnection::open(FConnection, FStore->connectionString()), QString());
    // The false keeps Qt from opening the connection itself; TStoreConnection::open has already
    // done so.
    FDocument = std::make_unique<TGridDesignDocument>(QSqlDatabase::database(FConnection, false), QStringLiteral("张三"));
    // Has to come before the loads, which take no code of their own and read the grid set here.
    FDocument->setDesignCode(Code);
    QVERIFY(FDocument->checkSchema().passed());
    QCOMPARE(FDocument->loadUnusedFields(), QString());
    QCOMPARE(FDocument->loadMainRow(), QString());
    QCOMPARE(FDocument->loadColumns(), QString());
}

void tst_GridDesignDocument::cleanup()
{
    // The document goes first because it was given a handle of the connection, and Qt wants none
    // left when a connection is removed.
    FDocument.reset();
    // The name is set late in init, so it is still empty when init stopped for want of a store.
    // There is then no connection to remove.
    if (!FConnection.isEmpty())
        TStoreConnection::remove(FConnection);
    FConnection.clear();
    FStore.reset();
}

void tst_GridDesignDocument::edit(TFieldTableModel* list, int row, const QString& column, const QVariant& value)
{
    const int index = list->columnIndex(column);
    // These macros return from this helper and not from the test that called it. After a failure
    // here the test is marked as failed but runs on, so later failures may merely follow from this
    // one.
    QVERIFY2(index >= 0, qPrintable(column));
    QVERIFY(list->setValue(row, index, value));
}

void tst_GridDesignDocument::loadsTheGridAsStored()
{
    TClientTable* columns = FDocument->columns();
    QCOMPARE(columns->rowCount(), 2);
    // c2 has order 1 and c1 order 2.
    QCOMPARE(columns->value(0, QStringLiteral("ColumnName")).toString(), QStringLiteral("c2"));
    QCOMPARE(columns->value(1, QStringLiteral("caption")).toString(), QStringLiteral("甲"));
    // u has valid 0, so it belongs to this list and is missing from the two columns counted above.
    QCOMPARE(FDocument->unusedFields()->rowCount(), 1);
    QCOMPARE(FDocument->unusedFields()->value(0, QStringLiteral("fieldName")).toString(), QStringLiteral("u"));
    QVERIFY(FDocument->mainRow());
    // Trimmed on loading, although the store keeps " p_Order ".
    QCOMPARE(FDocument->mainRow()->newProcedureName, QStringLiteral("p_Order"));
    QCOMPARE(FDocument->mainRow()->GridType, QStringLiteral("0"));
    // The code comes back with its blanks, because it is the key for the tables; the name made
    // from it does not have them.
    QCOMPARE(FDocument->designCode(), Code);
    QCOMPARE(FDocument->gridName(), QStringLiteral("SO_GRID"));
    // Trimming the procedure's name must not make a freshly loaded grid look edited.
    QVERIFY(!FDocument->hasUnsavedEdits());
    // The views find the lists by the names the window always gave them.
    QCOMPARE(columns->objectName(), QStringLiteral("CDS_GridColumns"));
    QCOMPARE(FDocument->unusedFields()->objectName(), QStringLiteral("ADOQueryNoUse"));
}

void tst_GridDesignDocument::loadsAGridWithoutMainRow()
{
    // init has already loaded the main row, so it is removed from the store and then loaded again.
    FStore->exec(QStringLiteral("delete from SD_FormGrid_Main"));
    // A missing main row is a normal state and no error: the result is an empty reason and mainRow
    // tests false.
    QCOMPARE(FDocument->loadMainRow(), QString());
    QVERIFY(!FDocument->mainRow());
    // Without a procedure there are no database columns to take captions from.
    QCOMPARE(FDocument->fetchCaptions(), QString());
    // The caption loaded from the store survives the call; it is not emptied because nothing was
    // found.
    QCOMPARE(FDocument->unusedFields()->value(0, QStringLiteral("caption")).toString(), QStringLiteral("未起用"));

    // The first save adds the main row, named after the code, without a procedure.
    edit(FDocument->columns(), 0, QStringLiteral("caption"), QStringLiteral("新乙"));
    const TGridSaveResult saved = FDocument->save(0, TMergeChoice::Ask);
    QCOMPARE(saved.outcome, TGridSaveResult::TOutcome::Saved);
    // The new row keeps the blanks in designCode, so the grid is found again, while gridName is
    // the trimmed code. editman is the user given to the document.
    QCOMPARE(FStore->rows(QStringLiteral("select designCode, gridName, newProcedureName, editman from SD_FormGrid_Main")),
             (QList<QVariantList>{{Code, QStringLiteral("SO_GRID"), QString(), QStringLiteral("张三")}}));
}

// Each case edits row 0 of one list: c2, or u when unused is true. after is what stored() must
// give, with the two rows that were not edited unchanged. unsaved says whether the edit counts as
// something to save.
void tst_GridDesignDocument::editsAreWrittenBySave_data()
{
    QTest::addColumn<bool>("unused");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<QList<QVariantList>>("after");

    const QVariantList c1 = {"c1", "甲", 50, 1, 2, 1};
    const QVariantList u = {"u", "未起用", 50, 1, 3, 0};
    // The blanks are removed on the way to the store, so the saved text is 新乙.
    QTest::newRow("caption, trimmed") << false << "caption" << QVariant(" 新乙 ") << true
                                      << QList<QVariantList>{c1, {"c2", "新乙", 50, 1, 1, 1}, u};
    QTest::newRow("width") << false << "width" << QVariant(90) << true
                           << QList<QVariantList>{c1, {"c2", "乙", 90, 1, 1, 1}, u};
    // A view sets a bool and the store keeps a number: false must arrive as 0.
    QTest::newRow("shown flag") << false << "Visible" << QVariant(false) << true
                                << QList<QVariantList>{c1, {"c2", "乙", 50, 0, 1, 1}, u};
    // Gives c2 the order 5, behind c1 with 2. The rows in after stay in place because stored()
    // sorts by name.
    QTest::newRow("order") << false << "ColumnOrder" << QVariant(5) << true
                           << QList<QVariantList>{c1, {"c2", "乙", 50, 1, 5, 1}, u};
    // Ticking a column only chooses it for disabling.
    QTest::newRow("tick") << false << "sel" << QVariant(true) << false
                          << QList<QVariantList>{c1, {"c2", "乙", 50, 1, 1, 1}, u};
    // Edits of the other list go out with the same save. The field stays unused: its last value,
    // valid, is still 0.
    QTest::newRow("unused caption") << true << "caption" << QVariant("数量") << true
                                    << QList<QVariantList>{c1, {"c2", "乙", 50, 1, 1, 1}, {"u", "数量", 50, 1, 3, 0}};
}

void tst_GridDesignDocument::editsAreWrittenBySave()
{
    QFETCH(bool, unused);
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(bool, unsaved);
    QFETCH(QList<QVariantList>, after);

    // The two lists are of different classes. The cast to their common base gives both branches of
    // the choice one type.
    TFieldTableModel* list = unused ? static_cast<TFieldTableModel*>(FDocument->unusedFields()) : FDocument->columns();
    edit(list, 0, field, value);
    // Checked before the save, so the tick shows here that it leaves the grid clean.
    QCOMPARE(FDocument->hasUnsavedEdits(), unsaved);

    // A save is allowed even when nothing is pending, as in the tick case: it reports Saved and
    // the column rows stay the same.
    const TGridSaveResult saved = FDocument->save(7, TMergeChoice::Ask);
    QCOMPARE(saved.outcome, TGridSaveResult::TOutcome::Saved);
    QCOMPARE(saved.reason, QString());
    QVERIFY(saved.conflicts.isEmpty());
    QCOMPARE(stored(), after);
    // After a save the lists must count as stored, or the next save would write the same edits
    // once more.
    QVERIFY(!FDocument->hasUnsavedEdits());
    // The procedure is not edited here: it stays as stored.
    QCOMPARE(FStore->rows(QStringLiteral("select gridName, newProcedureName from SD_FormGrid_Main")),
             (QList<QVariantList>{{"订单", " p_Order "}}));
}

// theirs is run as plain SQL between this user's edit and the save. shown is the caption in row 0
// of the list afterwards, and settled is false where that row still cannot count as saved.
void tst_GridDesignDocument::anotherWriterInBetween_data()
{
    QTest::addColumn<QString>("theirs");
    QTest::addColumn<QVariantList>("theirValues");
    QTest::addColumn<TMergeChoice>("choice");
    QTest::addColumn<QStringList>("conflicts");
    QTest::addColumn<QList<QVariantList>>("after");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("settled");

    // These statements change rows without touching SD_FormGrid_Main, so nothing tells the
    // document who made the change.
    const QString width = QStringLiteral("update SD_FormGrid_Design set width=70 where designCode=? and ColumnName=?");
    const QString caption =
        QStringLiteral("update SD_FormGrid_Design set caption='他的' where designCode=? and ColumnName=?");
    const QString removal = QStringLiteral("delete from SD_FormGrid_Design where designCode=? and ColumnName=?");
    const QVariantList c1 = {"c1", "甲", 50, 1, 2, 1};
    const QVariantList u = {"u", "未起用", 50, 1, 3, 0};

    // This user changes c2's caption to 我的 in every row.
    QTest::newRow("they changed another column") << caption << QVariantList{Code, "c1"} << TMergeChoice::Ask
                                                 << QStringList()
                                                 << QList<QVariantList>{{"c1", "他的", 50, 1, 2, 1},
                                                                        {"c2", "我的", 50, 1, 1, 1}, u}
                                                 << "我的" << true;
    // Conflicts are found by row and not by cell: a new width collides with this user's new
    // caption. Keeping mine puts the whole row back as the list has it, so the width goes from 70
    // to 50 again.
    QTest::newRow("they changed c2's width, keep mine")
        << width << QVariantList{Code, "c2"} << TMergeChoice::KeepMine << QStringList{"c2"}
        << QList<QVariantList>{c1, {"c2", "我的", 50, 1, 1, 1}, u} << "我的" << true;
    // The stored row wins and the list must follow it: the caption changes from 我的 to 他的 in front
    // of the user.
    QTest::newRow("they changed c2's caption, keep theirs")
        << caption << QVariantList{Code, "c2"} << TMergeChoice::KeepTheirs << QStringList{"c2"}
        << QList<QVariantList>{c1, {"c2", "他的", 50, 1, 1, 1}, u} << "他的" << true;
    // Keeping mine brings the deleted row back into the store, with the caption this user gave it.
    QTest::newRow("they removed c2, keep mine")
        << removal << QVariantList{Code, "c2"} << TMergeChoice::KeepMine << QStringList{"c2"}
        << QList<QVariantList>{c1, {"c2", "我的", 50, 1, 1, 1}, u} << "我的" << true;
    // The list still has the column it could not save: the next save asks again.
    QTest::newRow("they removed c2, keep theirs") << removal << QVariantList{Code, "c2"} << TMergeChoice::KeepTheirs
                                                  << QStringList{"c2"} << QList<QVariantList>{c1, u} << "我的"
                                                  << false;
}

void tst_GridDesignDocument::anotherWriterInBetween()
{
    QFETCH(QString, theirs);
    QFETCH(QVariantList, theirValues);
    QFETCH(TMergeChoice, choice);
    QFETCH(QStringList, conflicts);
    QFETCH(QList<QVariantList>, after);
    QFETCH(QString, shown);
    QFETCH(bool, settled);

    // The edit comes first, so the document still holds c2 as it was loaded when the other change
    // arrives.
    edit(FDocument->columns(), 0, QStringLiteral("caption"), QStringLiteral("我的"));
    FStore->exec(theirs, theirValues);
    // Taken after the other user's write. It is the state that the save that asks must leave
    // alone.
    const QList<QVariantList> before = stored();

    // Asked first: a save that meets the other user's changes writes nothing.
    TGridSaveResult saved = FDocument->save(0, TMergeChoice::Ask);
    // An empty list means the other user changed a row that this user did not edit. The first save
    // then goes through, and their caption on c1 stays in the store.
    if (!conflicts.isEmpty()) {
        QCOMPARE(saved.outcome, TGridSaveResult::TOutcome::Conflicts);
        QCOMPARE(saved.conflicts, conflicts);
        // Nobody saved the grid in the designer: the rows changed by themselves.
        QVERIFY(!saved.savedBy);
        QCOMPARE(stored(), before);
        // The question must not cost the user the edit, which is still pending while they decide.
        QVERIFY(FDocument->hasUnsavedEdits());
        // The second call carries the answer and repeats the save. The names of the conflicts come
        // back with it too, although its outcome is Saved.
        saved = FDocument->save(0, choice);
    }
    QCOMPARE(saved.outcome, TGridSaveResult::TOutcome::Saved);
    QCOMPARE(saved.conflicts, conflicts);
    QCOMPARE(stored(), after);
    // Where c2 was removed and theirs was kept, the row is gone from the store but still in the
    // list with 我的.
    QCOMPARE(FDocument->columns()->value(0, QStringLiteral("caption")).toString(), shown);
    // What the list shows now is saved, and a second save asks nothing.
    QCOMPARE(FDocument->hasUnsavedEdits(), !settled);
    saved = FDocument->save(0, TMergeChoice::Ask);
    // In that one case the missing row is met again, so the save asks again; it must not quietly
    // insert the row.
    QCOMPARE(saved.outcome, settled ? TGridSaveResult::TOutcome::Saved : TGridSaveResult::TOutcome::Conflicts);
    QCOMPARE(stored(), after);
}

// Each refusal hits a different part of the same save: a column, a field in the unused list, and
// the grid's main row. Whichever part fails, the others must be undone, so the save has to be one
// transaction.
void tst_GridDesignDocument::failedSaveWritesNothing_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::newRow("a column refused") << QStringLiteral("BEFORE UPDATE ON SD_FormGrid_Design WHEN OLD.ColumnName = 'c2'");
    QTest::newRow("an unused field's caption refused")
        << QStringLiteral("BEFORE UPDATE ON SD_FormGrid_Design WHEN OLD.ColumnName = 'u'");
    QTest::newRow("the grid's stamp refused") << QStringLiteral("BEFORE UPDATE ON SD_FormGrid_Main");
}

void tst_GridDesignDocument::failedSaveWritesNothing()
{
    QFETCH(QString, refusal);
    // Both lists are edited, so that each of the three refusals has an update to stop.
    edit(FDocument->columns(), 0, QStringLiteral("caption"), QStringLiteral("新乙"));
    edit(FDocument->unusedFields(), 0, QStringLiteral("caption"), QStringLiteral("数量"));
    const QList<QVariantList> before = stored();
    // The name in the main row before the save. A stamp left behind by a failed save would credit
    // this user with changes that were never stored.
    const QVariant editor = FStore->scalar(QStringLiteral("select editman from SD_FormGrid_Main"));
    FStore->refuse(QStringLiteral("refuse"), refusal);
    const TGridSaveResult saved = FDocument->save(0, TMergeChoice::Ask);
    // Lifted before the checks, since the last part of the test saves again on the same store.
    FStore->allow(QStringLiteral("refuse"));
    QCOMPARE(saved.outcome, TGridSaveResult::TOutcome::Failed);
    QVERIFY(!saved.reason.isEmpty());
    // The columns and the unused fields' captions go together or not at all.
    QCOMPARE(stored(), before);
    QCOMPARE(FStore->scalar(QStringLiteral("select editman from SD_FormGrid_Main")), editor);

    // Both edits are still there to be saved again.
    QVERIFY(FDocument->hasUnsavedEdits());
    // Asking finds no conflict, which shows that the failed save did not disturb the document's
    // record of what the store holds.
    QCOMPARE(FDocument->save(0, TMergeChoice::Ask).outcome, TGridSaveResult::TOutcome::Saved);
    QCOMPARE(FStore->rows(QStringLiteral("select caption from SD_FormGrid_Design where ColumnName in ('c2', 'u') "
                                         "order by ColumnName")),
             (QList<QVariantList>{{QStringLiteral("新乙")}, {QStringLiteral("数量")}}));
}

// Unlike anotherWriterInBetween, the other change is made through a second document, whose save
// also stamps the main row. That stamp is the difference between a conflict with a name and one
// without.
void tst_GridDesignDocument::anotherDesignerIsNamed()
{
    // Another user opens the same grid in the designer, changes c2's caption and saves.
    const QString other = QStringLiteral("other-") + QUuid::createUuid().toString(QUuid::Id128);
    // The other user gets a connection of their own to the same store, under a name that cannot
    // clash with FConnection.
    QCOMPARE(TStoreConnection::open(other, FStore->connectionString()), QString());
    {
        // Lives in its own block, so the document and its database handle are gone before the
        // connection is removed below.
        TGridDesignDocument theirs(QSqlDatabase::database(other, false), QStringLiteral("李四"));
        theirs.setDesignCode(Code);
        QCOMPARE(theirs.loadUnusedFields(), QString());
        QCOMPARE(theirs.loadMainRow(), QString());
        QCOMPARE(theirs.loadColumns(), QString());
        edit(theirs.columns(), 0, QStringLiteral("caption"), QStringLiteral("他的"));
        QCOMPARE(theirs.save(0, TMergeChoice::Ask).outcome, TGridSaveResult::TOutcome::Saved);
    }
    TStoreConnection::remove(other);
    // Read from the store as the reference for savedBy and savedAt in this user's conflict.
    const QList<QVariantList> stamp = FStore->rows(QStringLiteral("select editman, editTime from SD_FormGrid_Main"));
    QCOMPARE(stamp.size(), 1);
    QCOMPARE(stamp.at(0).at(0).toString(), QStringLiteral("李四"));
    QVERIFY(!stamp.at(0).at(1).isNull());

    // This user changed c2 too: the question names who saved it and when.
    edit(FDocument->columns(), 0, QStringLiteral("caption"), QStringLiteral("我的"));
    // This document was loaded before the other save, so both the row of c2 and the stamp differ
    // from what it knows.
    TGridSaveResult saved = FDocument->save(0, TMergeChoice::Ask);
    QCOMPARE(saved.outcome, TGridSaveResult::TOutcome::Conflicts);
    QCOMPARE(saved.conflicts, QStringList{QStringLiteral("c2")});
    QCOMPARE(saved.savedBy, std::optional<QString>(QStringLiteral("李四")));
    // As the store holds it; drivers may round the microseconds to other milliseconds.
    QVERIFY(qAbs(saved.savedAt.toDateTime().msecsTo(stamp.at(0).at(1).toDateTime())) <= 1);

    // Saved, the grid is this user's; a later change by the rows alone names nobody.
    QCOMPARE(FDocument->save(0, TMergeChoice::KeepMine).outcome, TGridSaveResult::TOutcome::Saved);
    // Keeping mine also replaces the stamp, so 李四 is no longer the last one to have saved.
    QCOMPARE(FStore->scalar(QStringLiteral("select editman from SD_FormGrid_Main")).toString(), QStringLiteral("张三"));
    // Changes the row and leaves the stamp alone. The conflict is real, but the stamp is still
    // this user's own, and naming them as the other party would mislead.
    FStore->exec(QStringLiteral("update SD_FormGrid_Design set caption='再改' where ColumnName='c2'"));
    edit(FDocument->columns(), 0, QStringLiteral("caption"), QStringLiteral("又是我的"));
    saved = FDocument->save(0, TMergeChoice::Ask);
    QCOMPARE(saved.outcome, TGridSaveResult::TOutcome::Conflicts);
    QVERIFY(!saved.savedBy);
}

// Enabling and disabling write to the store by themselves, without a save. The lists do not follow
// on their own account in this test: each step loads them again before it counts rows.
void tst_GridDesignDocument::enableAndDisable()
{
    // Row 0 of the unused fields is u. It moves to the columns, where its order of 3 puts it last,
    // after c2 and c1.
    QCOMPARE(FDocument->enableField(0), QString());
    QCOMPARE(FDocument->loadUnusedFields(), QString());
    QCOMPARE(FDocument->loadColumns(), QString());
    QCOMPARE(FDocument->unusedFields()->rowCount(), 0);
    QCOMPARE(FDocument->columns()->rowCount(), 3);

    QVERIFY(FDocument->selectedColumnIds().isEmpty());
    // Ticks rows 0 and 2, which are c2 and u; c1 in between stays unticked.
    edit(FDocument->columns(), 0, QStringLiteral("sel"), true);
    edit(FDocument->columns(), 2, QStringLiteral("sel"), true);
    // The ids come in the order of the list. They are kept in a variable because row numbers
    // change once the list is filtered.
    const QVariantList selected = FDocument->selectedColumnIds();
    QCOMPARE(selected, (QVariantList{FStore->scalar(QStringLiteral("select id from SD_FormGrid_Design where ColumnName='c2'")),
                                     FStore->scalar(QStringLiteral("select id from SD_FormGrid_Design where ColumnName='u'"))}));
    // Narrows the list to the ticked columns, two of three, and is turned off again before the
    // reload so that c1 can be seen.
    FDocument->showSelectedColumnsOnly(true);
    QCOMPARE(FDocument->columns()->rowCount(), 2);
    QCOMPARE(FDocument->disableColumns(selected), QString());
    FDocument->showSelectedColumnsOnly(false);
    QCOMPARE(FDocument->loadColumns(), QString());
    QCOMPARE(FDocument->columns()->rowCount(), 1);
    // Disabled columns keep their rows with valid 0. u goes back to where it began, and c2 has
    // joined it.
    QCOMPARE(FStore->rows(QStringLiteral("select ColumnName, valid from SD_FormGrid_Design order by ColumnName")),
             (QList<QVariantList>{{"c1", 1}, {"c2", 0}, {"u", 0}}));

    // Another user removed a column meanwhile: disabling it fails, and nothing is disabled.
    const QVariant c1 = FStore->scalar(QStringLiteral("select id from SD_FormGrid_Design where ColumnName='c1'"));
    FStore->exec(QStringLiteral("delete from SD_FormGrid_Design where ColumnName='c2'"));
    // c1 could be disabled but the id of c2 no longer exists. Since c1 comes first in the list,
    // the check after this shows that its update is taken back when the second one fails.
    QVERIFY(!FDocument->disableColumns({c1, selected.first()}).isEmpty());
    QCOMPARE(FStore->scalar(QStringLiteral("select valid from SD_FormGrid_Design where ColumnName='c1'")).toInt(), 1);
}

// Rows are told apart by id and not by name. Going by name would disable both c1 rows when one is
// ticked, and could not address the nameless row at all.
void tst_GridDesignDocument::rowsOfOneNameAreDisabledApart()
{
    // A store made before the unique key: c1 twice, and a row without a name.
    FStore->exec(QStringLiteral("drop index UX_FormGrid_Design_column"));
    FStore->insert(QStringLiteral("SD_FormGrid_Design"), column(QStringLiteral("c1"), QStringLiteral("丙"), 4));
    QVariantMap nameless = column(QStringLiteral("d"), QStringLiteral("丁"), 5);
    // A null variant of type string, which is stored as NULL and not as an empty name.
    nameless.insert(QStringLiteral("ColumnName"), QVariant(QMetaType::fromType<QString>()));
    FStore->insert(QStringLiteral("SD_FormGrid_Design"), nameless);
    QCOMPARE(FDocument->loadColumns(), QString());
    QStringList duplicates;
    // The names come back through the argument and the return value is the error. c1 is listed
    // once for its two rows, and the row without a name is not a duplicate.
    QCOMPARE(FDocument->duplicateColumnNames(duplicates), QString());
    QCOMPARE(duplicates, QStringList{QStringLiteral("c1")});

    // By ColumnOrder: c2, c1, the second c1, the nameless row. Each is written by its own row.
    edit(FDocument->columns(), 2, QStringLiteral("sel"), true);
    edit(FDocument->columns(), 3, QStringLiteral("sel"), true);
    QCOMPARE(FDocument->disableColumns(FDocument->selectedColumnIds()), QString());
    // In order of id, which is the order of insertion: the first c1, 甲, keeps valid 1 while its
    // namesake 丙 goes to 0. u was 0 from the start.
    QCOMPARE(FStore->rows(QStringLiteral("select caption, valid from SD_FormGrid_Design order by id")),
             (QList<QVariantList>{{QStringLiteral("甲"), 1}, {QStringLiteral("乙"), 1}, {QStringLiteral("未起用"), 0},
                                  {QStringLiteral("丙"), 0}, {QStringLiteral("丁"), 0}}));
}

void tst_GridDesignDocument::resetRemovesEveryColumnRow()
{
    // Leaves an edit pending, to see that a reset followed by a load does not keep it for a later
    // save.
    edit(FDocument->columns(), 0, QStringLiteral("caption"), QStringLiteral("未存"));
    QCOMPARE(FDocument->reset(), QString());
    QCOMPARE(FDocument->loadColumns(), QString());
    QCOMPARE(FDocument->columns()->rowCount(), 0);
    QVERIFY(!FDocument->hasUnsavedEdits());
    // Counts the rows of unused fields too: u is removed along with c1 and c2.
    QCOMPARE(FStore->scalar(QStringLiteral("select count(*) from SD_FormGrid_Design")).toInt(), 0);
    // The main row survives, so the grid keeps its name and its procedure.
    QCOMPARE(FStore->scalar(QStringLiteral("select count(*) from SD_FormGrid_Main")).toInt(), 1);
}

// Needs no display, since the document and its lists are used without widgets. The moc file
// follows because the test class is declared in this source file.
QTEST_GUILESS_MAIN(tst_GridDesignDocument)
#include "tst_GridDesignDocument.moc"
