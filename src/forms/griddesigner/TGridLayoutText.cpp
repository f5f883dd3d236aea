/*
 * Turns the arrangement of one view's columns into INI text and back. Reading gathers the pairs of
 * the view's section, then takes one of two paths: plain numbers per column when the column count
 * key is there, otherwise the header state blob of earlier versions. The plain path ends in the
 * soundness check, which refuses a layout as a whole rather than mending it. The outcome travels
 * in the status, and the layout beside it counts only when that says Read.
 */
#include "TGridLayoutText.h"

#include "forms/views/TGridHeaderState.h"

#include <QHash>
#include <QList>

namespace {

const QString ColumnsKey = QStringLiteral("Columns");
const QString SortColumnKey = QStringLiteral("SortColumn");
const QString SortOrderKey = QStringLiteral("SortOrder");
const QString HeaderStateKey = QStringLiteral("HeaderState"); // earlier versions

// The number is the column's index in the layout, not its place in the view: columnKey(2, "Width")
// gives "Column2.Width".
QString columnKey(int column, const char* field)
{
    return QStringLiteral("Column%1.%2").arg(column).arg(QLatin1String(field));
}

// The key=value pairs of one section; later keys replace earlier ones.
QHash<QString, QString> sectionValues(const QByteArray& text, const QString& section)
{
    QHash<QString, QString> values;
    bool inSection = false;
    for (const QByteArray& rawLine : text.split('\n')) {
        // Trimming also takes off the carriage return that a CRLF file leaves after the split.
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            inSection = line.mid(1, line.size() - 2).trimmed() == section;
            continue;
        }
        // The first equals sign divides the line, so a value may hold more of them, as base64
        // padding does. Zero means an empty key and -1 no sign at all; both are skipped.
        const qsizetype equals = line.indexOf(u'=');
        if (!inSection || equals <= 0)
            continue;
        QString value = line.mid(equals + 1).trimmed();
        // The length test keeps a lone quote from counting as both ends of a quoted value.
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        values.insert(line.left(equals).trimmed(), value);
    }
    return values;
}

// A missing key reads as an empty text, which toInt refuses, so missing and malformed numbers fail
// alike.
bool readInt(const QHash<QString, QString>& values, const QString& key, int& number)
{
    bool ok = false;
    number = values.value(key).toInt(&ok);
    return ok;
}

bool readLayout(const QHash<QString, QString>& values, int columnCount, TGridColumnsLayout& layout)
{
    int count = 0;
    int sortOrder = 0;
    // The count must equal the view's own before the loop runs, so a file cannot set its length:
    // Columns=5 is refused for a view of six.
    if (!readInt(values, ColumnsKey, count) || count != columnCount || !readInt(values, SortColumnKey, layout.sortColumn)
        || !readInt(values, SortOrderKey, sortOrder) || (sortOrder != Qt::AscendingOrder && sortOrder != Qt::DescendingOrder))
        return false;
    layout.sortOrder = Qt::SortOrder(sortOrder);
    for (int column = 0; column < columnCount; ++column) {
        TGridColumnLayout c;
        int hidden = 0;
        if (!readInt(values, columnKey(column, "Position"), c.position)
            || !readInt(values, columnKey(column, "Width"), c.width)
            || !readInt(values, columnKey(column, "Hidden"), hidden) || (hidden != 0 && hidden != 1))
            return false;
        c.hidden = hidden == 1;
        layout.columns << c;
    }
    return IsSoundLayout(layout, columnCount);
}

} // namespace

bool IsSoundLayout(const TGridColumnsLayout& layout, int columnCount)
{
    if (columnCount <= 0 || columnCount > MaxLayoutColumns || layout.columns.size() != columnCount)
        return false;
    if (layout.sortColumn < -1 || layout.sortColumn >= columnCount)
        return false;
    // With as many columns as places, in range and without repeats, each place is taken exactly
    // once: 2, 0, 1 passes, while 0, 0, 2 fails at the second column.
    QList<bool> taken(columnCount, false);
    for (const TGridColumnLayout& column : layout.columns) {
        // The range tests stand before the lookup because at() needs an index inside the list.
        if (column.position < 0 || column.position >= columnCount || taken.at(column.position))
            return false;
        if (column.width < 0 || column.width > MaxLayoutColumnWidth)
            return false;
        taken[column.position] = true;
    }
    return true;
}

TGridLayoutRead ReadGridLayout(const QByteArray& text, const QString& section, int columnCount)
{
    TGridLayoutRead read;
    if (text.size() > MaxLayoutFileSize) {
        read.status = TGridLayoutRead::TStatus::Damaged;
        return read;
    }
    const QHash<QString, QString> values = sectionValues(text, section);
    // The count key alone picks the format: a damaged plain section is not retried as a header
    // state.
    if (values.contains(ColumnsKey)) {
        read.status = readLayout(values, columnCount, read.layout) ? TGridLayoutRead::TStatus::Read
                                                                  : TGridLayoutRead::TStatus::Damaged;
        return read;
    }
    const QString state = values.value(HeaderStateKey);
    if (state.isEmpty())
        return read;
    const std::optional<TGridColumnsLayout> decoded = DecodeHeaderState(QByteArray::fromBase64(state.toLatin1()), columnCount);
    read.status = decoded ? TGridLayoutRead::TStatus::Read : TGridLayoutRead::TStatus::Damaged;
    if (decoded)
        read.layout = *decoded;
    return read;
}

// Writes each key that readLayout requires, so a key added or renamed here must change there too.
QByteArray WriteGridLayout(const QString& section, const TGridColumnsLayout& layout)
{
    QString text = u'[' + section + QStringLiteral("]\n");
    const auto line = [&text](const QString& key, int value) { text += key + u'=' + QString::number(value) + u'\n'; };
    line(ColumnsKey, int(layout.columns.size()));
    line(SortColumnKey, layout.sortColumn);
    line(SortOrderKey, layout.sortOrder);
    for (int column = 0; column < layout.columns.size(); ++column) {
        const TGridColumnLayout& c = layout.columns.at(column);
        line(columnKey(column, "Position"), c.position);
        line(columnKey(column, "Width"), c.width);
        line(columnKey(column, "Hidden"), c.hidden ? 1 : 0);
    }
    return text.toUtf8();
}
