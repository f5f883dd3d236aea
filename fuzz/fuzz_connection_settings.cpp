// Any bytes in "FormDesign.INI", as an editor or another program leaves it.
#include "host/TConnectionSettings.h"

#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString fileName =
        QDir::temp().filePath(QStringLiteral("fuzz_connection_settings_%1.ini").arg(getpid()));
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const TConnectionSettings settings = TConnectionSettings::load(fileName);
    (void)(settings.server.size() + settings.catalog.size() + settings.userId.size() + settings.odbcDriver.size());
    return 0;
}
