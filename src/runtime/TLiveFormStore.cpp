/*
 * Keeps a window's design in the SD_FormControl tables: registering writes what the code declares,
 * and reading brings back what is stored. Registering fills in a header height and control rows
 * that are lacking, replaces the window's defaults and adds to the history, all within one
 * transaction. readRegistered makes the matching comparison without writing, and
 * TRegistered::holds() sums it up. DefaultColumns drives both the writing and the comparing, so
 * the two cannot drift apart. Controls and rows are paired by name with letter case ignored, and
 * failures come back as a text that is empty on success.
 */
#include "TLiveFormStore.h"

#include "TNameKey.h"
#include "TRuntimeConnection.h"
#include "TStoredNumber.h"

#include "store/TBoundStatement.h"
#include "store/TDesignValue.h"
#include "store/TStoreReason.h"
#include "store/TStoreTables.h"
#include "store/TStoreTransaction.h"

#include <QSet>
#include <QSqlQuery>
#include <QVariant>

#include <array>
#include <variant>

namespace {

// The condition is never true, so no row is fetched: only whether the statement runs matters.
const QString ProbeDefaults = QStringLiteral("select designCode from SD_FormControl_Default where 1=0");
const QString SelectHeader = QStringLiteral("select ParentHeight from SD_FormControl_Design where designCode=?");
const QString InsertHeader = QStringLiteral("insert into SD_FormControl_Design (designCode, ParentHeight) "
                                            "values (?, ?)");
const QString UpdateHeaderHeight = QStringLiteral("update SD_FormControl_Design set ParentHeight=? "
                                                  "where designCode=?");
const QString SelectControlNames = QStringLiteral("select controlName from SD_FormControl_Design_sub "
                                                  "where designCode=?");
const QString DeleteDefaults = QStringLiteral("delete from SD_FormControl_Default where designCode=?");
const QString SelectCodedGeometries = QStringLiteral("select controlName, controlLeft, controlTop, controlWidth, "
                                                     "controlHeight from SD_FormControl_Default where designCode=?");
// A window's control rows in the order the designer builds them, and its
// header's height in a row of its own (the one without a control name), in
// one statement. The zeros registering writes as every row's fontSize and isMust
// come as empty columns: those cost no conversion.
const QString SelectDesign = QStringLiteral(
    "select controlName, controlLeft, controlTop, controlWidth, controlHeight, Visible, Caption, zdCaption, "
    "fontcolor, nullif(fontSize, 0), tabOrder, nullif(isMust, 0), cast(null as integer) as ParentHeight, id "
    "from SD_FormControl_Design_sub where designCode=? "
    "union all select null, null, null, null, null, null, null, null, null, null, null, null, ParentHeight, null "
    "from SD_FormControl_Design where designCode=? order by id");
// Counted from 0 in SelectDesign. designRow reads the columns before it by bare number, so a
// column put in or taken out there shifts those numbers as well as this one.
constexpr int HeaderHeightColumn = 12;
// What registering compares the coded controls with, in one statement: the
// window's defaults (their names in column 0), the names of its control rows
// (in column 10), and its header's height (in column 11). Both tables hold a
// name in every row, so each row tells its kind by the column its name is in.
// The first branch gives the types of the columns it leaves empty.
const QString SelectRegistered = QStringLiteral(
    "select controlName, controlClass, controlLeft, controlTop, controlWidth, controlHeight, Visible, Caption, "
    "zdCaption, tabOrder, cast(null as varchar(100)) as rowName, cast(null as integer) as ParentHeight "
    "from SD_FormControl_Default where designCode=? "
    "union all select null, null, null, null, null, null, null, null, null, null, controlName, null "
    "from SD_FormControl_Design_sub where designCode=? "
    "union all select null, null, null, null, null, null, null, null, null, null, null, ParentHeight "
    "from SD_FormControl_Design where designCode=?");
// The ten DefaultColumns fill columns 0 to 9 of SelectRegistered, so this one and the next must
// move when a column joins them.
constexpr int RowNameColumn = 10;
constexpr int HeightColumn = 11;

// A missing text is bound as a null that still has the text type, while an empty text that is
// present stays an empty text. holdsCoded tells the two apart when it reads them back.
QVariant text(const std::optional<QString>& value)
{
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<QString>());
}

using TColumnValues = QList<std::pair<QString, QVariant>>;

// Joins several lambdas into one visitor, so that std::visit picks the one whose parameter is the
// kind of field the column holds. A kind without a lambda of its own does not compile.
template<typename... TCases>
struct TOverloaded : TCases...
{
    using TCases::operator()...;
};

// A column of a window's default and the field of a coded control it holds.
struct TDefaultColumn
{
    // Must be spelled as the table's column, since it goes into the insert statement as it stands.
    QString name;
    std::variant<QString TControlRecord::*, std::optional<QString> TControlRecord::*, int TControlRecord::*,
                 bool TControlRecord::*>
        field;
};

// The columns a coded control is registered with as a window's default,
// designCode apart, in the order SelectRegistered reads them.
const std::array<TDefaultColumn, 10> DefaultColumns{{
    {QStringLiteral("controlName"), &TControlRecord::controlName},
    {QStringLiteral("controlClass"), &TControlRecord::controlClass},
    {QStringLiteral("controlLeft"), &TControlRecord::controlLeft},
    {QStringLiteral("controlTop"), &TControlRecord::controlTop},
    {QStringLiteral("controlWidth"), &TControlRecord::controlWidth},
    {QStringLiteral("controlHeight"), &TControlRecord::controlHeight},
    {QStringLiteral("Visible"), &TControlRecord::Visible},
    {QStringLiteral("Caption"), &TControlRecord::Caption},
    {QStringLiteral("zdCaption"), &TControlRecord::zdCaption},
    {QStringLiteral("tabOrder"), &TControlRecord::tabOrder},
}};

// The value registering writes in column for r.
QVariant codedValue(const TDefaultColumn& column, const TControlRecord& r)
{
    // Flags are written as the numbers 0 and 1, which is also how holdsCoded compares them.
    return std::visit(TOverloaded{[&](QString TControlRecord::*field) { return QVariant(r.*field); },
                                  [&](std::optional<QString> TControlRecord::*field) { return text(r.*field); },
                                  [&](int TControlRecord::*field) { return QVariant(r.*field); },
                                  [&](bool TControlRecord::*field) { return QVariant(int(r.*field)); }},
                      column.field);
}

// Whether a stored default holds the value registering would write for r: a
// text or a whole number (of whatever type the driver gives it), or nothing.
bool holdsCoded(const QVariant& stored, const TDefaultColumn& column, const TControlRecord& r)
{
    // A stored null equals no number, not even a coded 0, so such a default counts as different.
    const auto sameNumber = [&stored](int coded) { return !stored.isNull() && wholeNumber(stored) == coded; };
    return std::visit(
        TOverloaded{[&](QString TControlRecord::*field) { return !stored.isNull() && stored.toString() == r.*field; },
                    [&](std::optional<QString> TControlRecord::*field) {
                        const std::optional<QString>& coded = r.*field;
                        // Null matches only a caption the control does not have. A stored empty
                        // text matches a coded empty caption, but not a missing one.
                        return stored.isNull() ? !coded : coded && stored.toString() == *coded;
                    },
                    [&](int TControlRecord::*field) { return sameNumber(r.*field); },
                    [&](bool TControlRecord::*field) { return sameNumber(int(r.*field)); }},
        column.field);
}

TColumnValues defaultColumns(const TControlRecord& r)
{
    TColumnValues columns;
    for (const TDefaultColumn& column : DefaultColumns)
        columns.append({column.name, codedValue(column, r)});
    return columns;
}

// A new control row starts as the coded default plus two zeros that change nothing on the screen:
// TLiveForm::apply sets a font size only above 0, and without isMust the Visible flag alone
// decides whether the control shows.
TColumnValues controlColumns(const TControlRecord& r)
{
    return defaultColumns(r) + TColumnValues{{QStringLiteral("fontSize"), 0}, {QStringLiteral("isMust"), 0}};
}

QString insertRow(QSqlQuery& query, const QString& table, const QString& designCode, const TColumnValues& columns)
{
    // Names and values grow in step from designCode on, because the placeholders are matched to
    // the values by position.
    QStringList names{QStringLiteral("designCode")};
    QVariantList values{designCode};
    for (const auto& [name, value] : columns) {
        names << name;
        values << value;
    }
    // One question mark for each name: a default row has designCode and ten columns, so eleven; a
    // control row has two more, so thirteen. Only table and column names enter the text of the
    // statement; the values are bound.
    return execBound(query,
                     QStringLiteral("insert into %1 (%2) values (%3)")
                         .arg(table, names.join(QStringLiteral(", ")),
                              QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                     values);
}

// Whether the default row query is on holds what registering would write
// for record, whose name it holds to the letter.
bool sameDefaults(const QSqlQuery& query, const TControlRecord& record)
{
    // Starts at 1 because the caller has compared the name in column 0. The index serves both the
    // query and DefaultColumns, which is why their order must agree.
    for (std::size_t column = 1; column < DefaultColumns.size(); ++column)
        if (!holdsCoded(query.value(int(column)), DefaultColumns.at(column), record))
            return false;
    return true;
}

// Keeps null apart from an empty text: TLiveForm::apply leaves the coded caption alone for the
// first and blanks it for the second.
std::optional<QString> optionalText(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
}

// A row of SelectDesign with the columns a control takes: the caption column
// of its class alone. A column that may well be empty is only converted
// where it is not.
TControlRecord designRow(const QSqlQuery& query, const QString& name, TControlClasses::TCaptionColumn captionColumn)
{
    const auto valueAt = [&query](int column) { return query.isNull(column) ? QVariant() : query.value(column); };
    TControlRecord record;
    record.controlName = name;
    record.controlLeft = saturatedInt(query.value(1));
    record.controlTop = saturatedInt(query.value(2));
    record.controlWidth = saturatedInt(query.value(3));
    record.controlHeight = saturatedInt(query.value(4));
    record.Visible = storedFlag(query.value(5));
    switch (captionColumn) {
    case TControlClasses::TCaptionColumn::Caption: record.Caption = optionalText(query.value(6)); break;
    case TControlClasses::TCaptionColumn::zdCaption: record.zdCaption = optionalText(query.value(7)); break;
    case TControlClasses::TCaptionColumn::None: break;
    }
    // Without a stored colour the field stays unset and the label keeps its own. Taken as 0 it
    // would turn the text black.
    if (const QVariant colour = valueAt(8); !colour.isNull())
        record.fontcolor = saturatedInt(colour);
    record.fontSize = saturatedInt(valueAt(9));
    const QVariant tabOrder = query.value(10);
    // A missing tabOrder becomes -1, with which TLiveForm::applyTabOrder lets the control keep its
    // place; 0 would claim the first position.
    record.tabOrder = tabOrder.isNull() ? -1 : saturatedInt(tabOrder);
    record.isMust = storedFlag(valueAt(11));
    return record;
}

} // namespace

// A missing table is an answer rather than a failure: has is false and the returned text empty.
// After any other failure has is false too, so the returned text must be looked at first.
QString TLiveFormStore::probeDefaultTable(bool& has)
{
    QSqlQuery query(FConnection.db());
    const QString reason = execBound(query, ProbeDefaults, {});
    has = reason.isEmpty();
    return IsMissingTableReason(reason) ? QString() : reason;
}

QString TLiveFormStore::registerControls(const QString& designCode, int formHeight,
                                         const QList<TControlRecord>& coded, const TRevisionNote& note,
                                         QStringList& added, QStringList& orphaned)
{
    // writeRegistration only appends to the two lists, so they have to start empty.
    added.clear();
    orphaned.clear();
    const QString problem = writeInTransaction(
        FConnection.db(), [&] { return writeRegistration(designCode, formHeight, coded, note, added, orphaned); });
    // The lists may already name controls when a later step fails. Emptied, they never report rows
    // of a registration that did not succeed.
    if (!problem.isEmpty()) {
        added.clear();
        orphaned.clear();
    }
    return problem;
}

// Works in the order header, control rows, defaults, history, and returns at the first failure
// with the earlier steps already written. It therefore has to run inside the transaction
// registerControls opens. Changes to the header and the control rows are gathered for the history;
// the rewritten defaults are not.
QString TLiveFormStore::writeRegistration(const QString& designCode, int formHeight,
                                          const QList<TControlRecord>& coded, const TRevisionNote& note,
                                          QStringList& added, QStringList& orphaned)
{
    QList<TRowChange> changes;
    const QSqlDatabase db = FConnection.db();
    QSqlQuery query(db);
    QString problem = execBound(query, SelectHeader, {designCode});
    if (!problem.isEmpty())
        return problem;
    // A stored height above 0 is kept: with 480 in the header and a formHeight of 600, it stays
    // 480. A null, 0 or negative height gives way to formHeight.
    if (!query.next()) {
        problem = execBound(query, InsertHeader, {designCode, formHeight});
        changes << TRowChange{{}, TStoreTables::FormHeader, {}, TRowChange::TKind::Added,
                              {{QStringLiteral("ParentHeight"), {}, formHeight}}};
    } else if (const QVariant height = query.isNull(0) ? QVariant() : query.value(0); height.isNull() || height.toInt() <= 0) {
        problem = execBound(query, UpdateHeaderHeight, {formHeight, designCode});
        // The history gets an entry only where the value really differs, although the update has
        // run either way.
        if (!TDesignValue::same(height, formHeight))
            changes << TRowChange{{}, TStoreTables::FormHeader, {}, TRowChange::TKind::Changed,
                                  {{QStringLiteral("ParentHeight"), height, formHeight}}};
    }
    if (!problem.isEmpty())
        return problem;

    if (!(problem = execBound(query, SelectControlNames, {designCode})).isEmpty())
        return problem;
    QStringList storedNames;
    QSet<QString> stored;
    while (query.next()) {
        // The name is kept as stored, apart from outer spaces, for the list of orphans; the
        // lower-case copy is for matching alone.
        const QString name = query.value(0).toString().trimmed();
        storedNames << name;
        stored.insert(name.toLower());
    }
    // The names are all in memory now, so the result is released before the same query object runs
    // the inserts.
    query.finish();

    QSet<QString> live;
    for (const TControlRecord& record : coded) {
        live.insert(record.controlName.toLower());
        // An existing row is left as it is, so registering again does not overwrite a design
        // somebody has changed. Rows inserted in this loop are not added to stored, so coded must
        // not hold two names that differ only in case; TLiveForm::duplicateName finds such pairs.
        if (stored.contains(record.controlName.toLower()))
            continue;
        const TColumnValues columns = controlColumns(record);
        if (!(problem = insertRow(query, TStoreTables::FormControls, designCode, columns)).isEmpty())
            return problem;
        added << record.controlName;
        TRowChange row{{}, TStoreTables::FormControls, record.controlName, TRowChange::TKind::Added, {}};
        for (const auto& [name, value] : columns)
            row.columns << TColumnChange{name, {}, value};
        changes << row;
    }
    // Rows whose control is gone from the code are only reported, never deleted.
    for (const QString& name : storedNames)
        if (!live.contains(name.toLower()))
            orphaned << name;

    // The defaults are replaced as a whole, so that controls dropped from the code leave none
    // behind. readRegistered relies on this when it compares the number of rows.
    if (!(problem = execBound(query, DeleteDefaults, {designCode})).isEmpty())
        return problem;
    for (const TControlRecord& record : coded)
        if (!(problem = insertRow(query, QStringLiteral("SD_FormControl_Default"), designCode, defaultColumns(record)))
                 .isEmpty())
            return problem;
    // Comes last, when changes is complete, and a failure here fails the registration as a whole.
    // It is called even when changes is empty.
    return TDesignHistory::append(db, designCode, TDesignHistory::FormKind, note, changes).error;
}

QString TLiveFormStore::readRegistered(const QString& designCode, const QList<TControlRecord>& coded,
                                      TRegistered& registered)
{
    registered = {};
    // Of two coded names that are alike, the later takes the entry. The earlier then keeps false
    // in both lists below, and holds() is false.
    QHash<TNameKey, qsizetype> codedByName;
    codedByName.reserve(coded.size());
    for (qsizetype control = 0; control < coded.size(); ++control)
        codedByName.insert(TNameKey{coded.at(control).controlName}, control);
    QList<bool> asCoded(coded.size(), false);
    QList<bool> hasRow(coded.size(), false);
    qsizetype defaultRows = 0;
    const QString problem =
        FConnection.read(SelectRegistered, {designCode, designCode, designCode}, [&](QSqlQuery& query) {
            while (query.next()) {
                if (!query.isNull(0)) {
                    ++defaultRows;
                    const QString name = query.value(0).toString();
                    // -1 stands for no match, since 0 is a valid index. The name finds its control
                    // whatever its case but must then agree to the letter: a stored "btnOK" for a
                    // coded "btnOk" is not as coded.
                    if (const qsizetype control = codedByName.value(TNameKey{name}, -1); control >= 0)
                        asCoded[control] =
                            name == coded.at(control).controlName && sameDefaults(query, coded.at(control));
                } else if (!query.isNull(RowNameColumn)) {
                    const QString name = query.value(RowNameColumn).toString().trimmed();
                    if (const qsizetype control = codedByName.value(TNameKey{name}, -1); control >= 0)
                        hasRow[control] = true;
                    else
                        registered.orphaned << name;
                } else {
                    // With neither name present, the row comes from the header, whose height may
                    // itself be null; hasHeader records that the row was there.
                    registered.hasHeader = true;
                    registered.parentHeight = query.value(HeightColumn);
                }
            }
        });
    // An empty list passes, so a window without controls needs only its header and no default
    // rows.
    const auto all = [](const QList<bool>& flags) { return !flags.contains(false); };
    registered.rowForEachCoded = all(hasRow);
    // The count catches defaults left over for controls no longer coded: with three controls and
    // four rows, each control may match and the result is still false.
    registered.defaultsAsCoded = defaultRows == coded.size() && all(asCoded);
    return problem;
}

bool TLiveFormStore::TRegistered::holds() const
{
    // Asks the same of the height as writeRegistration, which would replace one that is null or
    // not above 0. Orphaned rows do not count, because registering would not remove them.
    return hasHeader && !parentHeight.isNull() && parentHeight.toInt() > 0 && rowForEachCoded && defaultsAsCoded;
}

QString TLiveFormStore::readDesign(const QString& designCode, const QList<TLiveControl>& controls,
                                   TLiveDesign& design)
{
    // One entry for each control, at the same index; it stays empty where the store has no row for
    // that control.
    design = {};
    design.records.resize(controls.size());
    // The controls by name; where names are alike, the first of them, which
    // leads to the others.
    QHash<TNameKey, qsizetype> byName;
    byName.reserve(controls.size());
    QList<qsizetype> nextAlike(controls.size(), -1);
    // Runs backwards so that byName ends at the first control of each name and nextAlike leads on
    // to the later ones. For the names A, B, a the entry for A is 0, nextAlike[0] is 2, and the
    // others are -1.
    for (qsizetype control = controls.size() - 1; control >= 0; --control) {
        const TNameKey key{controls.at(control).name};
        if (const auto alike = byName.find(key); alike != byName.end()) {
            nextAlike[control] = *alike;
            *alike = control;
        } else {
            byName.insert(key, control);
        }
    }
    design.rowOrder.reserve(controls.size());
    const QString problem = FConnection.read(SelectDesign, {designCode, designCode}, [&](QSqlQuery& query) {
        while (query.next()) {
            // The header's row has no id, and databases differ on whether nulls sort first or
            // last. It is told by its missing name, so it may come at either end.
            if (query.isNull(0)) {
                if (!query.isNull(HeaderHeightColumn))
                    design.parentHeight = saturatedInt(query.value(HeaderHeightColumn));
                continue;
            }
            const QString name = query.value(0).toString().trimmed();
            const qsizetype control = byName.value(TNameKey{name}, -1);
            // Rows without a live control are passed over. Where several rows share a name, the
            // one with the lowest id wins.
            if (control < 0 || design.records.at(control))
                continue;
            design.records[control] = designRow(query, name, controls.at(control).controlClass.captionColumn);
            // Holds indexes into controls in the order of the rows, not of the window. With the
            // names A, B, a and rows for B and then A, it becomes 1, 0, 2.
            design.rowOrder << control;
            for (qsizetype alike = nextAlike.at(control); alike >= 0; alike = nextAlike.at(alike)) {
                design.records[alike] = design.records.at(control);
                design.rowOrder << alike;
            }
        }
    });
    // A read that fails part way gives back no design at all rather than some of its controls.
    if (!problem.isEmpty())
        design = {};
    return problem;
}

// The keys are trimmed and in lower case, so a lookup has to bring its name into the same form.
// Where two rows share a key, the later one read replaces the earlier.
QString TLiveFormStore::readCodedGeometries(const QString& designCode, QHash<QString, QRect>& coded)
{
    coded.clear();
    const QString problem = FConnection.read(SelectCodedGeometries, {designCode}, [&](QSqlQuery& query) {
        while (query.next())
            coded.insert(query.value(0).toString().trimmed().toLower(),
                         QRect(saturatedInt(query.value(1)), saturatedInt(query.value(2)),
                               saturatedInt(query.value(3)), saturatedInt(query.value(4))));
    });
    // Without a table of defaults there are simply no coded geometries: the caller gets an empty
    // hash and no error.
    return IsMissingTableReason(problem) ? QString() : problem;
}
