/*
 * Fills the connection settings from one section of the settings file and takes the password from
 * an environment variable instead.
 */
#include "TConnectionSettings.h"

#include "TSettingsFile.h"

namespace {

const QString DefaultOdbcDriver = QStringLiteral("FreeTDS");

} // namespace

TConnectionSettings TConnectionSettings::load(const QString& iniFileName)
{
    const QHash<QString, QString> ini = TSettingsFile::section(iniFileName, QStringLiteral("Connection"));
    TConnectionSettings settings;
    // The section's keys arrive lower-cased, so the lookups must be lower case too; a missing key
    // gives an empty text.
    settings.server = ini.value(QStringLiteral("server"));
    settings.catalog = ini.value(QStringLiteral("catalog"));
    settings.userId = ini.value(QStringLiteral("userid"));
    settings.odbcDriver = ini.value(QStringLiteral("odbcdriver"));
    // Testing the value covers both a missing key and one left blank.
    if (settings.odbcDriver.isEmpty())
        settings.odbcDriver = DefaultOdbcDriver;
    settings.password = environmentPassword();
    return settings;
}

QString TConnectionSettings::environmentPassword()
{
    return qEnvironmentVariable(PasswordVariable);
}
