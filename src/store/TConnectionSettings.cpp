/*
 * Decides which connection string a session uses. load gathers the settings from the INI file and
 * the environment, and ComposeConnectionString builds a complete string from them.
 * SessionConnectionString prefers the host's string and adds at most a password to it.
 */
#include "TConnectionSettings.h"

#include "TConnectionString.h"
#include "TSettingsFile.h"

#include <QCoreApplication>
#include <QDir>

namespace {

const QString DefaultOdbcDriver = QStringLiteral("FreeTDS");

} // namespace

TConnectionSettings TConnectionSettings::load(const QString& iniFileName)
{
    const QHash<QString, QString> ini = TSettingsFile::section(iniFileName, QStringLiteral("Connection"));
    TConnectionSettings settings;
    settings.server = ini.value(QStringLiteral("server"));
    settings.catalog = ini.value(QStringLiteral("catalog"));
    settings.userId = ini.value(QStringLiteral("userid"));
    settings.odbcDriver = ini.value(QStringLiteral("odbcdriver"));
    // An entry that is present but empty gets the default as well as a missing one.
    if (settings.odbcDriver.isEmpty())
        settings.odbcDriver = DefaultOdbcDriver;
    settings.password = environmentPassword();
    return settings;
}

QString TConnectionSettings::environmentPassword()
{
    return qEnvironmentVariable(PasswordVariable);
}

QString IniFileName()
{
    // Built from the executable's directory, so the working directory of the process has no
    // influence.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("FormDesign.INI"));
}

QString ComposeConnectionString(const TConnectionSettings& settings)
{
    // Each setting passes through pair, which quotes where needed: a catalog named a;b becomes
    // Initial Catalog="a;b" and does not end at the semicolon.
    return QStringLiteral("Provider=SQLOLEDB.1;") + TConnectionString::pair(QStringLiteral("Password"), settings.password)
           + QStringLiteral(";Persist Security Info=True;")
           + TConnectionString::pair(QStringLiteral("User ID"), settings.userId) + u';'
           + TConnectionString::pair(QStringLiteral("Initial Catalog"), settings.catalog) + u';'
           + TConnectionString::pair(QStringLiteral("Data Source"), settings.server);
}

QString SessionConnectionString(const QString& hostConnectionString, const TConnectionSettings& settings)
{
    const QString host = hostConnectionString.trimmed();
    if (host.isEmpty())
        return ComposeConnectionString(settings);
    const TConnectionString parsed = TConnectionString::parse(host);
    // An unknown provider counts as a server here, so its string can get the password too.
    const bool server = parsed.backend() != TBackend::Sqlite;
    // Only the presence of the key counts: a host string with an empty "Password=" is returned as
    // it is.
    if (!server || parsed.contains(QStringLiteral("Password")) || settings.password.isEmpty())
        return host;
    // The separator is added only when the string does not already end with one.
    return host + (host.endsWith(u';') ? QString() : QStringLiteral(";"))
           + TConnectionString::pair(QStringLiteral("Password"), settings.password);
}

bool TakesSettingsFile(const QString& hostConnectionString)
{
    const QString host = hostConnectionString.trimmed();
    if (host.isEmpty())
        return true;
    // Without a default label, compilers that check enum switches can point out a backend added
    // later.
    switch (TConnectionString::parse(host).backend()) {
    case TBackend::Sqlite:
    case TBackend::PostgreSql:
    case TBackend::Odbc: return false;
    case TBackend::SqlServer:
    case TBackend::Unknown: return true;
    }
    return true;
}
