#include "TConnectionSettings.h"

#include <QFile>
#include <QHash>
#include <QStringList>

namespace {

const QString DefaultOdbcDriver = QStringLiteral("FreeTDS");

// The keys of one section, lower-cased, with their values.
QHash<QString, QString> readSection(const QString& iniFileName, const QString& section)
{
    QHash<QString, QString> values;
    QFile file(iniFileName);
    if (!file.open(QIODevice::ReadOnly))
        return values;
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QString wanted = section.toLower();
    bool inSection = false;
    for (const QString& rawLine : QString::fromUtf8(bytes).split(u'\n')) {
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

} // namespace

TConnectionSettings TConnectionSettings::load(const QString& iniFileName)
{
    const QHash<QString, QString> ini = readSection(iniFileName, QStringLiteral("Connection"));
    TConnectionSettings settings;
    settings.server = ini.value(QStringLiteral("server"));
    settings.catalog = ini.value(QStringLiteral("catalog"));
    settings.userId = ini.value(QStringLiteral("userid"));
    settings.odbcDriver = ini.value(QStringLiteral("odbcdriver"));
    if (settings.odbcDriver.isEmpty())
        settings.odbcDriver = DefaultOdbcDriver;
    settings.password = environmentPassword();
    return settings;
}

QString TConnectionSettings::environmentPassword()
{
    return qEnvironmentVariable(PasswordVariable);
}
