#include "TSettingsFile.h"

#include "TRegularFile.h"
#include "TStoreLog.h"

#include <QDir>

namespace TSettingsFile {

QHash<QString, QString> section(const QString& fileName, const QString& name)
{
    const TRegularFileRead file = ReadRegularFile(fileName, MaxFileSize);
    switch (file.status) {
    case TRegularFileRead::TStatus::Read:
        return sectionOfText(file.bytes, name);
    case TRegularFileRead::TStatus::Missing:
        break;
    case TRegularFileRead::TStatus::NotRegular:
        qCWarning(lcStore).noquote() << "the settings file" << QDir::toNativeSeparators(fileName)
                                     << "is not a regular file; its settings are not used";
        break;
    case TRegularFileRead::TStatus::TooLarge:
        qCWarning(lcStore).noquote() << "the settings file" << QDir::toNativeSeparators(fileName) << "is larger than"
                                     << MaxFileSize << "bytes; its settings are not used";
        break;
    case TRegularFileRead::TStatus::Unreadable:
        qCWarning(lcStore).noquote() << "the settings file" << QDir::toNativeSeparators(fileName)
                                     << "cannot be read; its settings are not used";
        break;
    }
    return {};
}

QHash<QString, QString> sectionOfText(const QByteArray& bytes, const QString& name)
{
    QHash<QString, QString> values;
    const QString wanted = name.toLower();
    bool inSection = false;
    QByteArray text = bytes;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    for (const QString& rawLine : QString::fromUtf8(text).split(u'\n')) {
        const QString line = rawLine.trimmed(); // also drops the CR of CRLF
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            inSection = close > 0 && line.mid(1, close - 1).trimmed().toLower() == wanted;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toLower();
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        if (!values.contains(key))
            values.insert(key, value);
    }
    return values;
}

} // namespace TSettingsFile
