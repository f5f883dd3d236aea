/*
 * Reads form designs and writes them back, either one control's column or a whole layout, each
 * write in one transaction together with its revision. Reads keep two forms of a control: clamped
 * values to build it from, and the raw column values that later writes compare against.
 * writeControlColumn compares the stored value with the expected one before it updates. saveLayout
 * reads the stored state, lets the caller's plan decide on it, and writes what the plan returns.
 * Rows are addressed by id where the table has one, otherwise by design and control name.
 */
#include "TFormDesignStore.h"

#include "TBoundStatement.h"
#include "TDesignValue.h"
#include "TDialect.h"
#include "TStoreReason.h"
#include "TStoreTables.h"
#include "TStoreTransaction.h"

#include <QScopedValueRollback>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QStringList>

#include <algorithm>

namespace {

// Clamps in 64 bits before narrowing to int, so a huge stored number ends at the limit and does
// not wrap. Negative positions are kept, unlike in designSize, and a null gives 0.
int designCoordinate(const QVariant& value)
{
    return int(std::clamp<qint64>(value.toLongLong(), -MaxStoredExtent, MaxStoredExtent));
}

const QString SelectFormRecord = QStringLiteral("select A.* \n"
                                                "from SD_FormControl_Design A\n"
                                                "where A.designCode=?");
const QString SelectControls = QStringLiteral("select A.* \n"
                                              "from SD_FormControl_Design_sub A\n"
                                              "where A.designCode=?");
const QString SelectHeaderForSave = QStringLiteral("select Createman, CreateTime, editman, editTime, ParentHeight\n"
                                                   "from SD_FormControl_Design\n"
                                                   "where designCode=?");
// %1: the server's current time, written by the server itself.
const QString UpdateHeader = QStringLiteral("update SD_FormControl_Design set editman=?, editTime=%1\n"
                                            "where designCode=?");
const QString UpdateHeaderAndHeight = QStringLiteral("update SD_FormControl_Design set editman=?, editTime=%1, "
                                                     "ParentHeight=?\n"
                                                     "where designCode=?");

// Rows are asked for by this many identities or names at a time: within
// every backend's limit of bound values in one statement.
constexpr qsizetype KeysPerRead = 500;

// The position in this table is the column number used everywhere here: it indexes the stored
// values of a row, places the column in selectStoredRows and chooses its bit in updateRow. A
// change of order must be made to the lc constants as well.
const char* const LayoutColumns[lcCount] = {"controlLeft", "controlTop", "controlWidth", "controlHeight",
                                            "Visible",     "Caption",    "tabOrder"};

// A null column reads as an invalid QVariant, so that it never equals 0 or "".
QVariant raw(const QSqlQuery& query, int index)
{
    return query.isNull(index) ? QVariant() : query.value(index);
}

// The statement tail that finds one control row: by its identity where the
// table has one, otherwise by its name exactly as stored.
QString rowFilter(const TControlRow& row)
{
    return row.id.isValid() ? QStringLiteral("\nwhere id=?") : QStringLiteral("\nwhere designCode=?\nand controlName=?");
}

// The values for the marks of rowFilter, in the same order. Both must decide by the same test, or
// the number of bound values no longer fits the statement.
QVariantList rowKey(const QString& designCode, const TControlRow& row)
{
    return row.id.isValid() ? QVariantList{row.id} : QVariantList{designCode, row.controlName};
}

QString failure(const QSqlQuery& query)
{
    return StoreReason(query.lastError(), query.driver()->dbmsType());
}

// Compares by stored meaning and not by QVariant type, so an integer 1 read from the store and a
// true written over it make no change.
void addChange(QList<TColumnChange>& columns, const QString& column, const QVariant& before, const QVariant& after)
{
    if (!TDesignValue::same(before, after))
        columns << TColumnChange{column, before, after};
}

// The changes of a save's control writes, against the rows as read before them.
QList<TRowChange> controlChanges(const TLayoutWrites& writes, const TStoredLayout& read)
{
    QHash<qlonglong, qsizetype> byId;
    QHash<QString, qsizetype> byName;
    // Runs backwards because insert replaces an earlier entry: of rows 2 and 5 with the same name,
    // row 2 is inserted last and wins.
    for (qsizetype i = read.controls.size() - 1; i >= 0; --i) {
        const TControlRow& row = read.controls.at(i);
        if (row.id.isValid())
            byId.insert(row.id.toLongLong(), i);
        else
            byName.insert(row.controlName, i);
    }
    QList<TRowChange> rows;
    for (const TControlWrite& write : writes.controls) {
        // The key is chosen as in rowFilter. A row that was not among those read gives -1, and its
        // earlier values are then recorded as null.
        const qsizetype at = write.row.id.isValid() ? byId.value(write.row.id.toLongLong(), -1)
                                                    : byName.value(write.row.controlName, -1);
        TRowChange row{{}, TStoreTables::FormControls, write.row.controlName, TRowChange::TKind::Changed, {}};
        for (const auto& [column, value] : write.values)
            addChange(row.columns, layoutColumnName(column),
                      at < 0 ? QVariant() : read.controls.at(at).stored.at(column), value);
        // A write that stores what was there already leaves no trace in the revision.
        if (!row.columns.isEmpty())
            rows << row;
    }
    return rows;
}

// A write that changed no row found none to change: another user deleted it.
QString changedOneRow(const QSqlQuery& query)
{
    return query.numRowsAffected() > 0 ? QString() : RowGoneReason();
}

} // namespace

// A negative or null size becomes 0, and one above MaxStoredExtent becomes that limit.
int designSize(const QVariant& value)
{
    return int(std::clamp<qint64>(value.toLongLong(), 0, MaxStoredExtent));
}

QString layoutColumnName(int column)
{
    return QString::fromLatin1(LayoutColumns[column]);
}

TFormDesignStore::TFormDesignStore(const QSqlDatabase& db)
    : FDb(db)
    , ADOQueryForm(db)
    , ADOQueryCtrls(db)
    , ADOQueryTmp(db)
    , ADOQueryCmd(db)
{
    // These three queries are read once from front to back, so the driver need not keep rows
    // already passed.
    ADOQueryForm.setForwardOnly(true);
    ADOQueryCtrls.setForwardOnly(true);
    ADOQueryTmp.setForwardOnly(true);
}

QString TFormDesignStore::readFormRecord(const QString& designCode, std::optional<THeaderRow>& header)
{
    if (QString reason = run(ADOQueryForm, SelectFormRecord, {designCode}); !reason.isEmpty())
        return reason;
    header.reset();
    // A design without a record is no failure: the returned reason is empty and header stays
    // without a value.
    if (ADOQueryForm.next()) {
        const QSqlRecord record = ADOQueryForm.record();
        // The select asks for A.*, so positions depend on the table and each column is found by
        // its name.
        const auto column = [&](const char* name) { return raw(ADOQueryForm, record.indexOf(QLatin1String(name))); };
        header = THeaderRow{column("Createman"), column("CreateTime"), column("editman"), column("editTime"),
                            column("ParentHeight")};
    }
    ADOQueryForm.finish();
    return {};
}

QString TFormDesignStore::readControls(const QString& designCode, QList<TControlRow>& rows)
{
    if (QString reason = run(ADOQueryCtrls, SelectControls, {designCode}); !reason.isEmpty())
        return reason;
    // Cleared only once the statement has run, so a statement that fails at once leaves the
    // caller's list as it was.
    rows.clear();
    const QSqlRecord record = ADOQueryCtrls.record();
    const int id = record.indexOf(QStringLiteral("id"));
    std::array<int, lcCount> stored{};
    // Positions are looked up once before the loop, since they are the same for each row.
    for (int column = 0; column < lcCount; ++column)
        stored[column] = record.indexOf(layoutColumnName(column));
    const auto value = [this](const char* column) { return ADOQueryCtrls.value(QLatin1String(column)); };
    while (ADOQueryCtrls.next()) {
        TControlRow row;
        if (id >= 0)
            row.id = raw(ADOQueryCtrls, id);
        row.controlName = value("controlName").toString();
        row.controlClass = value("controlClass").toString();
        // Position and size are clamped for building the control; what the table really holds is
        // kept in stored below.
        row.controlLeft = designCoordinate(value("controlLeft"));
        row.controlTop = designCoordinate(value("controlTop"));
        row.controlWidth = designSize(value("controlWidth"));
        row.controlHeight = designSize(value("controlHeight"));
        row.Visible = value("Visible").toBool();
        row.Caption = value("Caption").toString();
        row.zdCaption = value("zdCaption").toString();
        row.fontcolor = value("fontcolor").toInt();
        row.fontSize = value("fontSize").toInt();
        row.tabOrder = value("tabOrder").toInt();
        row.isMust = value("isMust").toBool();
        // Kept unclamped and with null apart from 0, because these values serve for comparison: a
        // clamped one would look like a change by somebody else.
        for (int column = 0; column < lcCount; ++column)
            row.stored[column] = raw(ADOQueryCtrls, stored[column]);
        rows << row;
    }
    if (ADOQueryCtrls.lastError().isValid())
        return failure(ADOQueryCtrls);
    ADOQueryCtrls.finish();
    // Remembered for hasRowId, which then need not ask the database for the table's columns.
    FHasRowId = id >= 0;
    // Controls are built in the order the host inserted them, so that a later
    // one lies above an earlier one as on the host window. Without an order the
    // server returns rows as its index or its last updates happen to leave them.
    if (id >= 0)
        std::stable_sort(rows.begin(), rows.end(), [](const TControlRow& a, const TControlRow& b) {
            return a.id.toLongLong() < b.id.toLongLong();
        });
    return {};
}

// Reads the flag afresh from the table. A row that no longer exists gives false and no reason, so
// the caller cannot tell it from a row whose flag is off.
QString TFormDesignStore::readIsMust(const QString& designCode, const TControlRow& row, bool& isMust)
{
    if (QString reason = run(ADOQueryTmp, QStringLiteral("select A.* \nfrom SD_FormControl_Design_sub A") + rowFilter(row),
                             rowKey(designCode, row));
        !reason.isEmpty())
        return reason;
    isMust = ADOQueryTmp.next() && ADOQueryTmp.value(QStringLiteral("isMust")).toBool();
    ADOQueryTmp.finish();
    return {};
}

// Reads the row, compares, updates, appends the revision and commits, in that order and in one
// transaction. Each early return leaves before the commit. The outcome's reason is empty on
// success and also on a conflict, which only the result Changed tells.
TWriteOutcome TFormDesignStore::writeControlColumn(const QString& designCode, const TControlRow& row, int column,
                                                   const QVariant& value, const QVariant& expected,
                                                   const TRevisionNote& note,
                                                   const QList<std::pair<int, QVariant>>& alongside)
{
    TWriteOutcome outcome;
    TStoreTransaction transaction(FDb);
    if (outcome.reason = transaction.error(); !outcome.reason.isEmpty())
        return outcome;
    // Makes run choose its variant for use inside a transaction. The old value comes back on each
    // way out of the method, also on the early returns.
    const QScopedValueRollback inTransaction(FInTransaction, true);
    const QString name = layoutColumnName(column);
    // The columns alongside are read with it, for the revision.
    QStringList read{name};
    for (const auto& [other, otherValue] : alongside)
        read << layoutColumnName(other);
    // On PostgreSQL the suffix locks the row until the transaction ends, so the value compared
    // below is still the one the update replaces.
    outcome.reason = run(ADOQueryCmd,
                         QStringLiteral("select %1 from SD_FormControl_Design_sub").arg(read.join(QStringLiteral(", ")))
                             + rowFilter(row) + TDialect::forDatabase(FDb).lockRowsSuffix(),
                         rowKey(designCode, row));
    if (!outcome.reason.isEmpty())
        return outcome;
    if (!ADOQueryCmd.next()) {
        outcome.reason = RowGoneReason();
        return outcome;
    }
    // Set before the comparison, so that on a conflict the caller learns what the store holds.
    outcome.found = raw(ADOQueryCmd, 0);
    TRowChange change{{}, TStoreTables::FormControls, row.controlName, TRowChange::TKind::Changed, {}};
    addChange(change.columns, name, outcome.found, value);
    // The main column stands at position 0, so the first column alongside is at 1, both in read
    // and in the result.
    for (qsizetype i = 0; i < alongside.size(); ++i)
        addChange(change.columns, read.at(i + 1), raw(ADOQueryCmd, int(i + 1)), alongside.at(i).second);
    ADOQueryCmd.finish();
    // With expected 10 and value 20, a found 10 is overwritten, a found 20 passes because the
    // store already holds what is wanted, and a found 15 ends as Changed. Only the main column is
    // compared; those alongside are written whatever they held.
    if (outcome.found != expected && outcome.found != value) {
        outcome.result = TWriteOutcome::TResult::Changed;
        return outcome;
    }
    QString update = QStringLiteral("update SD_FormControl_Design_sub set %1=?").arg(name);
    // Bound in the order of the marks: the main column, the columns alongside, then the row's key.
    QVariantList values{value};
    for (const auto& [other, otherValue] : alongside) {
        update += QStringLiteral(", %1=?").arg(layoutColumnName(other));
        values << otherValue;
    }
    outcome.reason = run(ADOQueryCmd, update + rowFilter(row), values + rowKey(designCode, row));
    if (outcome.reason.isEmpty())
        outcome.reason = changedOneRow(ADOQueryCmd);
    // When all values were there already, the update still commits but no revision is appended,
    // and the outcome's revision keeps its initial value.
    if (outcome.reason.isEmpty() && !change.columns.isEmpty()) {
        const TDesignHistory::TAppended appended =
            TDesignHistory::append(FDb, designCode, TDesignHistory::FormKind, note, {change});
        outcome.reason = appended.error;
        outcome.revision = appended.id;
    }
    if (outcome.reason.isEmpty())
        outcome.reason = transaction.commit();
    if (outcome.reason.isEmpty())
        outcome.result = TWriteOutcome::TResult::Written;
    return outcome;
}

// Makes sure the header exists, reads the stored state into now, asks plan what to write, writes
// it with its revision and commits. After a save, now.header is the header as written, while
// now.controls still holds the rows as read before the updates.
TSaveOutcome TFormDesignStore::saveLayout(const QString& designCode, const QString& userName, int parentHeight,
                                          const TSaveBasis& basis, const TPlan& plan, TStoredLayout& now,
                                          const TRevisionNote& note)
{
    // A save that failed or was given up returns without clearing these, so each save starts by
    // dropping what the last one prepared.
    FPrepared.clear();
    FPreparedReads.clear();
    now = {};
    const auto failed = [](const QString& reason) { return TSaveOutcome{TSaveOutcome::TResult::Failed, reason}; };
    TStoreTransaction transaction(FDb);
    if (!transaction.error().isEmpty())
        return failed(transaction.error());
    const QScopedValueRollback inTransaction(FInTransaction, true);
    const TDialect dialect = TDialect::forDatabase(FDb);
    const QString serverTime = dialect.currentTimeExpression();

    // Two first saves of a window may run at once: the second finds the row
    // of the first and edits it.
    const QStringList newHeader{QStringLiteral("designCode"), QStringLiteral("Createman"), QStringLiteral("CreateTime"),
                                QStringLiteral("ParentHeight")};
    const QString mark = QStringLiteral("?");
    if (QString reason = run(ADOQueryCmd,
                             dialect.insertIfMissingSql(TStoreTables::FormHeader, newHeader, {mark, mark, serverTime, mark},
                                                        newHeader.first()),
                             {designCode, userName, parentHeight});
        !reason.isEmpty())
        return failed(reason);
    // One affected row means this save inserted the header; when the design already had one, the
    // insert does nothing and counts no row.
    const bool created = ADOQueryCmd.numRowsAffected() == 1;
    // On PostgreSQL this locks the header row too, so two saves of one design run one after the
    // other from here.
    if (QString reason = readHeader(designCode, now.header); !reason.isEmpty())
        return failed(reason);
    // The plan shall see the state before this save, in which there was no header. It also lets a
    // first save, whose basis has no header either, pass the comparison below.
    if (created)
        now.header.reset();
    // Any save stamps the header with its user and time. While it is as this
    // designer left it, only the rows it changed can hold anything to compare.
    QString reason;
    if (now.header == basis.header && !basis.mostChanged) {
        // Controls known by id and those known only by name need different conditions. Either list
        // may be empty, and then its call reads nothing.
        reason = readRowsWhere(QStringLiteral("id in (%1)"), {}, basis.changedIds, now);
        if (reason.isEmpty())
            reason = readRowsWhere(QStringLiteral("designCode=?\nand controlName in (%1)"), {designCode},
                                   basis.changedNames, now);
    } else {
        // Taken when the header differs, as any row may have changed then, or when most rows
        // changed, where one select replaces many lists of keys.
        reason = readAllRows(designCode, now);
    }
    if (!reason.isEmpty())
        return failed(reason);

    // The plan gets the rows as stored now and may refuse by returning nothing. That is reported
    // as GivenUp without a reason, and the method leaves before the commit.
    const std::optional<TLayoutWrites> writes = plan(now);
    if (!writes)
        return {TSaveOutcome::TResult::GivenUp, {}};
    for (const TControlWrite& write : writes->controls)
        if (reason = updateRow(designCode, write); !reason.isEmpty())
            return failed(reason);
    QList<TRowChange> changes = controlChanges(*writes, now);
    // The old height must be taken here: readHeader replaces now.header further down, and the
    // revision would then find no difference.
    if (!created && writes->parentHeight && now.header) {
        TRowChange header{{}, TStoreTables::FormHeader, {}, TRowChange::TKind::Changed, {}};
        addChange(header.columns, QStringLiteral("ParentHeight"), now.header->ParentHeight, *writes->parentHeight);
        if (!header.columns.isEmpty())
            changes.prepend(header);
    }
    // A header just inserted already carries user, time and height from the insert, so only an
    // older one is stamped.
    if (!created) {
        const std::optional<int> height = writes->parentHeight;
        reason = height ? run(ADOQueryCmd, UpdateHeaderAndHeight.arg(serverTime), {userName, *height, designCode})
                        : run(ADOQueryCmd, UpdateHeader.arg(serverTime), {userName, designCode});
        if (reason.isEmpty())
            reason = changedOneRow(ADOQueryCmd);
        if (!reason.isEmpty())
            return failed(reason);
    }
    // The header as written, with the time as the server wrote it.
    if (reason = readHeader(designCode, now.header); !reason.isEmpty())
        return failed(reason);
    // The creation time is known only after the header was read again, because the server wrote
    // it. The values before are left empty, as there was no row.
    if (created && now.header)
        changes.prepend(TRowChange{{}, TStoreTables::FormHeader, {}, TRowChange::TKind::Added,
                                   {{QStringLiteral("Createman"), {}, now.header->Createman},
                                    {QStringLiteral("CreateTime"), {}, now.header->CreateTime},
                                    {QStringLiteral("ParentHeight"), {}, now.header->ParentHeight}}});
    // Appended inside the same transaction, so that the writes and their revision are committed
    // together or not at all.
    const TDesignHistory::TAppended appended =
        TDesignHistory::append(FDb, designCode, TDesignHistory::FormKind, note, changes);
    if (!appended.error.isEmpty())
        return failed(appended.error);
    if (reason = transaction.commit(); !reason.isEmpty())
        return failed(reason);
    FPrepared.clear();
    FPreparedReads.clear();
    return {TSaveOutcome::TResult::Saved, {}, appended.id};
}

// Takes the columns by position, so the order in SelectHeaderForSave must match that of the
// THeaderRow members. The lock suffix holds the row only while a transaction is open, as in
// saveLayout.
QString TFormDesignStore::readHeader(const QString& designCode, std::optional<THeaderRow>& header)
{
    header.reset();
    if (QString reason = run(ADOQueryTmp, SelectHeaderForSave + TDialect::forDatabase(FDb).lockRowsSuffix(), {designCode});
        !reason.isEmpty())
        return reason;
    if (ADOQueryTmp.next())
        header = THeaderRow{raw(ADOQueryTmp, 0), raw(ADOQueryTmp, 1), raw(ADOQueryTmp, 2), raw(ADOQueryTmp, 3),
                            raw(ADOQueryTmp, 4)};
    ADOQueryTmp.finish();
    return {};
}

bool TFormDesignStore::hasRowId() const
{
    // Asked of the table only when no read of the rows told it: a look at a
    // busy store would hold the window, and a save holds the store already.
    if (!FHasRowId)
        FHasRowId = FDb.record(QStringLiteral("SD_FormControl_Design_sub")).contains(QStringLiteral("id"));
    return *FHasRowId;
}

// Fixes the positions readStoredRows relies on: controlName at 0, layout column n at n + 1, and
// id, where there is one, last at lcCount + 1. The text ends in "where", so the caller must add a
// condition.
QString TFormDesignStore::selectStoredRows() const
{
    QStringList columns{QStringLiteral("controlName")};
    for (int column = 0; column < lcCount; ++column)
        columns << layoutColumnName(column);
    if (hasRowId())
        columns << QStringLiteral("id");
    return QStringLiteral("select %1\nfrom SD_FormControl_Design_sub\nwhere ").arg(columns.join(QStringLiteral(", ")));
}

QString TFormDesignStore::readAllRows(const QString& designCode, TStoredLayout& layout)
{
    // Marks the layout as complete: a control not found in it is not in the store either, which
    // cannot be said after readRowsWhere.
    layout.allRows = true;
    if (QString reason = run(ADOQueryTmp, selectStoredRows() + QStringLiteral("designCode=?"), {designCode});
        !reason.isEmpty())
        return reason;
    return readStoredRows(ADOQueryTmp, layout);
}

QString TFormDesignStore::readRowsWhere(const QString& condition, const QVariantList& fixed, const QVariantList& keys,
                                        TStoredLayout& layout)
{
    // 1200 keys are read as 500, 500 and 200. The two full portions share one statement text, so
    // only two statements are prepared.
    for (qsizetype first = 0; first < keys.size(); first += KeysPerRead) {
        const QVariantList chunk = keys.mid(first, KeysPerRead);
        QStringList marks(chunk.size(), QStringLiteral("?"));
        const QString sql = selectStoredRows() + condition.arg(marks.join(QStringLiteral(", ")));
        std::unique_ptr<QSqlQuery>& query = FPreparedReads[sql];
        if (!query) {
            query = std::make_unique<QSqlQuery>(FDb);
            query->setForwardOnly(true);
            if (!query->prepare(sql)) {
                const QString reason = failure(*query);
                // Leaves the map's entry empty, so that a later call prepares the statement again
                // and does not run one that failed to prepare.
                query.reset();
                return reason;
            }
        }
        int position = 0;
        // The fixed values come first because their marks stand before the list: for names,
        // designCode is bound at 0 and the first name at 1.
        for (const QVariant& value : fixed + chunk)
            query->bindValue(position++, value);
        if (!query->exec())
            return failure(*query);
        if (QString reason = readStoredRows(*query, layout); !reason.isEmpty())
            return reason;
    }
    return {};
}

QString TFormDesignStore::readStoredRows(QSqlQuery& query, TStoredLayout& layout)
{
    while (query.next()) {
        TControlRow row;
        row.controlName = query.value(0).toString();
        for (int column = 0; column < lcCount; ++column)
            row.stored[column] = raw(query, column + 1);
        if (hasRowId())
            row.id = raw(query, lcCount + 1);
        // Rows are added to those already there, so the portions and the two calls of a save
        // gather in one layout. The caller must start with an empty one.
        layout.controls << std::move(row);
    }
    if (query.lastError().isValid())
        return failure(query);
    // Ends the result but keeps the statement prepared for the next portion of keys.
    query.finish();
    return {};
}

QString TFormDesignStore::updateRow(const QString& designCode, const TControlWrite& write)
{
    // One statement per set of columns and kind of key, prepared once a save.
    int shape = write.row.id.isValid() ? 1 : 0;
    // Bit 0 tells a key by id, and bit n + 1 tells column n: columns 0 and 2 written by id give 1
    // + 2 + 8 = 11. The number holds the set and not the order, so writes of the same set must
    // list their columns in the same order for the binds below to fit.
    for (const auto& [column, value] : write.values)
        shape |= 2 << column;
    std::unique_ptr<QSqlQuery>& query = FPrepared[shape];
    if (!query) {
        QStringList assignments;
        for (const auto& [column, value] : write.values)
            assignments << layoutColumnName(column) + QStringLiteral("=?");
        query = std::make_unique<QSqlQuery>(FDb);
        if (!query->prepare(QStringLiteral("update SD_FormControl_Design_sub set ")
                            + assignments.join(QStringLiteral(", ")) + rowFilter(write.row))) {
            const QString reason = failure(*query);
            query.reset();
            return reason;
        }
    }
    // Follows the statement's marks: the assigned values first, then the key as rowFilter wrote
    // it, either the id or designCode and controlName.
    int position = 0;
    for (const auto& [column, value] : write.values)
        query->bindValue(position++, value);
    if (write.row.id.isValid()) {
        query->bindValue(position, write.row.id);
    } else {
        query->bindValue(position++, designCode);
        query->bindValue(position, write.row.controlName);
    }
    if (!query->exec())
        return failure(*query);
    return changedOneRow(*query);
}

// FInTransaction is set by the two writing methods for as long as they run, so helpers such as
// readHeader need not be told which variant applies.
QString TFormDesignStore::run(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    return FInTransaction ? execBoundInTransaction(query, sql, values) : execBound(query, sql, values);
}
