// Any bytes in "FormDesign.INI", as an editor or another program leaves it,
// read for each section the library looks at.
#include "store/TSettingsFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const char* name : {"Connection", "Interface"}) {
        const QHash<QString, QString> values = TSettingsFile::sectionOfText(text, QString::fromLatin1(name));
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            (void)(it.key().size() + it.value().size());
    }
    return 0;
}
