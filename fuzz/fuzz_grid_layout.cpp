// Any bytes in a layout file, and any bytes where an earlier version kept a
// header state. The first byte picks the column count of the view.
#include "forms/views/TGridHeaderState.h"
#include "forms/griddesigner/TGridLayoutText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int columnCount = data[0] % 16;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    const TGridLayoutRead read = ReadGridLayout(bytes, QStringLiteral("Tv1"), columnCount);
    if (read.status == TGridLayoutRead::TStatus::Read && !IsSoundLayout(read.layout, columnCount))
        std::abort();
    if (const auto state = DecodeHeaderState(bytes, columnCount); state && !IsSoundLayout(*state, columnCount))
        std::abort();
    return 0;
}
