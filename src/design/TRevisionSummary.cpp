/*
 * Condenses the changed rows of a revision into one line of short phrases. of() sorts each row by
 * its table: control rows go through countControl and grid column rows through countColumn, each
 * filling its own TPhrases tally, while the other tables recognised here only raise a flag.
 * Tallies and flags are then written out in a fixed order, so the order of the rows affects only
 * the order of phrases within a tally. note() passes on the address of of() without summarising
 * anything itself.
 */
#include "TRevisionSummary.h"

#include "store/TStoreTables.h"

#include <QStringList>

namespace {

bool named(const QString& column, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (column.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Whether a flag column went to on (true) or off.
bool turnedOn(const TColumnChange& change)
{
    // A null value, or text that is not a number, converts to 0 and so counts as off.
    return change.after.toInt() != 0;
}

// One phrase per thing that happened, with how many rows it happened to.
class TPhrases
{
public:
    // indexOf appends a phrase it does not find before the subscript is applied, so the index is
    // within the list.
    void count(const QString& phrase) { ++FCounts[indexOf(phrase)].second; }
    // "verb n unit", the first phrase of the group naming what the rows are.
    void appendTo(QStringList& parts, const QString& unit, const QString& noun) const
    {
        bool first = true;
        for (const auto& [phrase, n] : FCounts) {
            // Counts of 3 for 移动 and 1 for 隐藏 become "移动 3 个控件" and "隐藏 1 个": only the first
            // phrase carries the noun.
            parts << QStringLiteral("%1 %2 %3%4").arg(phrase).arg(n).arg(unit, first ? noun : QString());
            first = false;
        }
    }

private:
    // Entries stay in order of first use, which is the order appendTo writes them in.
    qsizetype indexOf(const QString& phrase)
    {
        for (qsizetype i = 0; i < FCounts.size(); ++i)
            if (FCounts.at(i).first == phrase)
                return i;
        FCounts.append({phrase, 0});
        return FCounts.size() - 1;
    }

    QList<std::pair<QString, int>> FCounts;
};

// Counts a row at most once per phrase: the flags collect its changed columns first, so a control
// with both a new left and a new top is one move.
void countControl(const TRowChange& row, TPhrases& phrases)
{
    // An added or deleted row gets that phrase alone; its columns are not looked at.
    if (row.kind != TRowChange::TKind::Changed) {
        phrases.count(row.kind == TRowChange::TKind::Added ? QStringLiteral("新增") : QStringLiteral("删除"));
        return;
    }
    bool moved = false, sized = false, shown = false, hidden = false, captioned = false, ordered = false, other = false;
    for (const TColumnChange& change : row.columns) {
        if (named(change.column, {"controlLeft", "controlTop"}))
            moved = true;
        else if (named(change.column, {"controlWidth", "controlHeight"}))
            sized = true;
        else if (named(change.column, {"Visible"}))
            (turnedOn(change) ? shown : hidden) = true;
        else if (named(change.column, {"Caption"}))
            captioned = true;
        else if (named(change.column, {"tabOrder"}))
            ordered = true;
        else
            other = true;
    }
    // A caption that resizes its label is a caption change, not a resize.
    if (captioned)
        sized = false;
    // The array order decides which phrase a row tallies first. A row that was both moved and
    // hidden counts under both, so the counts can add up to more than the number of rows.
    const std::pair<bool, QString> happened[] = {
        {moved, QStringLiteral("移动")},         {sized, QStringLiteral("调整大小")},
        {hidden, QStringLiteral("隐藏")},        {shown, QStringLiteral("显示")},
        {captioned, QStringLiteral("修改标题")}, {ordered, QStringLiteral("调整顺序")},
        {other, QStringLiteral("修改设置")}};
    for (const auto& [did, phrase] : happened)
        if (did)
            phrases.count(phrase);
}

// Works as countControl does, but a width changed together with the caption is still reported as a
// width change.
void countColumn(const TRowChange& row, TPhrases& phrases)
{
    if (row.kind != TRowChange::TKind::Changed) {
        phrases.count(row.kind == TRowChange::TKind::Added ? QStringLiteral("新增") : QStringLiteral("删除"));
        return;
    }
    bool enabled = false, disabled = false, ordered = false, sized = false, captioned = false, other = false;
    for (const TColumnChange& change : row.columns) {
        if (named(change.column, {"valid"}))
            (turnedOn(change) ? enabled : disabled) = true;
        else if (named(change.column, {"ColumnOrder"}))
            ordered = true;
        else if (named(change.column, {"width"}))
            sized = true;
        else if (named(change.column, {"caption"}))
            captioned = true;
        else
            other = true;
    }
    const std::pair<bool, QString> happened[] = {
        {enabled, QStringLiteral("启用")},       {disabled, QStringLiteral("停用")},
        {ordered, QStringLiteral("调整顺序")},   {sized, QStringLiteral("调整宽度")},
        {captioned, QStringLiteral("修改标题")}, {other, QStringLiteral("修改设置")}};
    for (const auto& [did, phrase] : happened)
        if (did)
            phrases.count(phrase);
}

} // namespace

namespace TRevisionSummary {

QString of(const QList<TRowChange>& rows)
{
    // Two tallies keep added controls apart from added columns, which share the phrase 新增.
    TPhrases controls;
    TPhrases columns;
    bool window = false, defaults = false, grid = false;
    // A row of a table not listed here adds nothing, so the result can be empty even when there
    // are rows.
    for (const TRowChange& row : rows) {
        if (row.table.compare(TStoreTables::FormControls, Qt::CaseInsensitive) == 0)
            countControl(row, controls);
        else if (row.table.compare(TStoreTables::GridColumns, Qt::CaseInsensitive) == 0)
            countColumn(row, columns);
        else if (row.table.compare(TStoreTables::FormHeader, Qt::CaseInsensitive) == 0)
            window = true;
        else if (row.table.compare(TStoreTables::FormDefaults, Qt::CaseInsensitive) == 0)
            defaults = true;
        else if (row.table.compare(TStoreTables::GridMain, Qt::CaseInsensitive) == 0)
            grid = true;
    }
    QStringList parts;
    controls.appendTo(parts, QStringLiteral("个"), QStringLiteral("控件"));
    if (window)
        parts << QStringLiteral("修改窗体设置");
    if (defaults)
        parts << QStringLiteral("更新默认布局");
    // The unit 列 already says what the rows are, so the noun is empty. Two moved controls and one
    // disabled column read "移动 2 个控件，停用 1 列".
    columns.appendTo(parts, QStringLiteral("列"), QString());
    if (grid)
        parts << QStringLiteral("修改表格设置");
    return parts.join(QStringLiteral("，"));
}

TRevisionNote note(const QString& user, const QString& writeKind)
{
    return {user, writeKind, &of};
}

} // namespace TRevisionSummary
