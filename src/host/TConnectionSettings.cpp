#include "TConnectionSettings.h"

#include <QSettings>

TConnectionSettings TConnectionSettings::load(const QString& iniFileName)
{
    QSettings ini(iniFileName, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Connection"));
    TConnectionSettings settings;
    settings.server = ini.value(QStringLiteral("Server")).toString();
    settings.catalog = ini.value(QStringLiteral("Catalog")).toString();
    settings.userId = ini.value(QStringLiteral("UserID")).toString();
    settings.odbcDriver = ini.value(QStringLiteral("OdbcDriver"), QStringLiteral("FreeTDS")).toString();
    settings.password = qEnvironmentVariable(PasswordVariable);
    return settings;
}
