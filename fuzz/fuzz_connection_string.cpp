// Any text a host or a settings file hands over as a connection string.
#include "store/TConnectionString.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const TConnectionString cs = TConnectionString::parse(text);
    for (const char* key : {"Provider", "Data Source", "Initial Catalog", "User ID", "Password"})
        (void)cs.value(QString::fromLatin1(key)).size();
    (void)cs.backend();
    return 0;
}
