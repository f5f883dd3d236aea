#include "TSettingsFile.h"

#include <QFile>
#include <QStringList>

#include <utility>

namespace TSettingsFile {

QHash<QString, QString> section(const QString& fileName, const QString& name)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return sectionOfText(file.readAll(), name);
}

QHash<QString, QString> sectionOfText(QByteArray text, const QString& name)
{
    QHash<QString, QString> values;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    const QString wanted = name.toLower();
    bool inSection = false;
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
