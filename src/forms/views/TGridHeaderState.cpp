/*
 * Decodes a saved header state field by field into a TGridColumnsLayout, or gives nothing. The
 * reader only moves forward, so fields that are not wanted must still be read, in their stored
 * order and width. A read past the end makes the reader fail for good and later reads yield zeros,
 * which lets DecodeHeaderState test ok() once after the last field. Only then are the values
 * combined into columns, and IsSoundLayout has the last word.
 */
#include "TGridHeaderState.h"

#include <QHash>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr qint32 VersionMarker = 0xff;
constexpr qint32 HorizontalOrientation = 1;

// Big-endian reads that stop at the end of the data instead of running past it.
class TStateReader
{
public:
    explicit TStateReader(const QByteArray& data)
        : FData(data)
    {
    }

    bool ok() const { return FOk; }

    qint32 int32()
    {
        if (!take(4))
            return 0;
        return qFromBigEndian<qint32>(FData.constData() + FPos - 4);
    }

    bool boolean()
    {
        if (!take(1))
            return false;
        return FData.at(FPos - 1) != 0;
    }

    // A container's element count, refused when it is not 0 or expected.
    qint32 count(qint32 expected)
    {
        const qint32 n = int32();
        if (n != 0 && n != expected)
            FOk = false;
        return FOk ? n : 0;
    }

    QByteArray bytes(qint32 n)
    {
        if (n < 0 || !take(n))
            return {};
        return FData.mid(FPos - n, n);
    }

private:
    // Moves past n bytes first; the callers then look back from FPos. Comparing with the bytes
    // left, rather than adding n to FPos, cannot overflow.
    bool take(qsizetype n)
    {
        if (!FOk || FData.size() - FPos < n) {
            FOk = false;
            return false;
        }
        FPos += n;
        return true;
    }

    // A reference: the array must outlive the reader.
    const QByteArray& FData;
    qsizetype FPos = 0;
    bool FOk = true;
};

QList<qint32> readIndices(TStateReader& in, int columnCount)
{
    QList<qint32> indices;
    const qint32 n = in.count(columnCount);
    for (qint32 i = 0; i < n && in.ok(); ++i)
        indices << in.int32();
    return indices;
}

} // namespace

std::optional<TGridColumnsLayout> DecodeHeaderState(const QByteArray& state, int columnCount)
{
    if (columnCount <= 0 || columnCount > MaxLayoutColumns)
        return std::nullopt;
    TStateReader in(state);
    if (in.int32() != VersionMarker || in.int32() != 0 || in.int32() != HorizontalOrientation)
        return std::nullopt;
    const qint32 sortOrder = in.int32();
    const qint32 sortColumn = in.int32();
    in.boolean(); // sort indicator shown
    const QList<qint32> visualOfLogical = readIndices(in, columnCount);
    readIndices(in, columnCount); // logical of visual: the inverse of the above

    const qint32 hiddenBits = in.count(columnCount);
    // Eight flags share a byte, rounded up: 10 columns take (10 + 7) / 8 = 2 bytes.
    const QByteArray hiddenBytes = in.bytes((hiddenBits + 7) / 8);
    const qint32 hiddenSizeCount = in.int32();
    if (hiddenSizeCount < 0 || hiddenSizeCount > columnCount)
        return std::nullopt;
    QHash<qint32, qint32> hiddenSizes;
    for (qint32 i = 0; i < hiddenSizeCount && in.ok(); ++i) {
        // Read into a variable first, because the order in which two reads inside one argument
        // list run is unspecified.
        const qint32 logical = in.int32();
        hiddenSizes.insert(logical, in.int32());
    }
    in.int32(); // length
    if (in.int32() != columnCount)
        return std::nullopt;
    for (int i = 0; i < 5; ++i)
        in.boolean(); // movable, clickable, highlighted, last stretched, cascading
    in.int32();       // stretched sections
    in.int32();       // sections sized to contents
    const qint32 defaultSize = in.int32();
    in.int32(); // minimum section size
    in.int32(); // default alignment
    in.int32(); // resize mode
    if (in.int32() != columnCount)
        return std::nullopt;
    QList<qint32> visualSizes;
    for (int i = 0; i < columnCount && in.ok(); ++i) {
        visualSizes << in.int32();
        in.int32(); // sections in the item
        in.int32(); // resize mode
    }
    // Past this check visualSizes holds columnCount entries and visualOfLogical either none or
    // columnCount, so the at() calls below stay in range.
    if (!in.ok() || (sortOrder != Qt::AscendingOrder && sortOrder != Qt::DescendingOrder))
        return std::nullopt;

    TGridColumnsLayout layout;
    layout.sortColumn = sortColumn;
    layout.sortOrder = Qt::SortOrder(sortOrder);
    for (int logical = 0; logical < columnCount; ++logical) {
        TGridColumnLayout column;
        // No stored indices means that the columns stand in logical order.
        column.position = visualOfLogical.isEmpty() ? logical : visualOfLogical.at(logical);
        if (column.position < 0 || column.position >= columnCount)
            return std::nullopt;
        // The flags go by visual position: position 9 is bit 1 of byte 1. The range check above
        // must come first, as it keeps the byte index inside the array.
        column.hidden = !hiddenBytes.isEmpty() && (hiddenBytes.at(column.position / 8) >> (column.position % 8)) & 1;
        // Hidden widths are keyed by logical column, shown ones by visual position. A hidden
        // column without an entry gets the default size.
        const qint32 width = column.hidden ? hiddenSizes.value(logical, defaultSize) : visualSizes.at(column.position);
        // An odd width is pulled into range instead of rejecting the layout: 20000 becomes 10000.
        column.width = std::clamp<qint32>(width, 0, MaxLayoutColumnWidth);
        layout.columns << column;
    }
    // The loop checks each position's range only; two columns at the same position and a sort
    // column out of range are left to this call.
    if (!IsSoundLayout(layout, columnCount))
        return std::nullopt;
    return layout;
}
