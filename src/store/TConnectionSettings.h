// Which store a request works on: the connection string composed from the
// connection settings, or the host's. The default design store connection
// comes from the [Connection] section of "FormDesign.INI" for everything but
// the password, which is only ever taken from the environment. Widget-free, so
// that the host side library composes its connection strings by the same rules.
#pragma once

#include <QString>

struct TConnectionSettings
{
    static constexpr const char* PasswordVariable = "VELLMARK_DB_PASSWORD";

    QString server;
    QString catalog;
    QString userId;
    QString password;
    QString odbcDriver;

    // A missing file gives empty values and the default ODBC driver. The file
    // is read as TSettingsFile reads it.
    static TConnectionSettings load(const QString& iniFileName);

    // The password of the environment, or an empty text.
    static QString environmentPassword();
};

// "FormDesign.INI" beside the host executable.
QString IniFileName();

// The SQL Server connection string composed from the connection settings;
// values that need it are quoted, so that none can end early or add a key.
QString ComposeConnectionString(const TConnectionSettings& settings);

// The connection string a request works with: the host's, trimmed, when it is
// not blank, otherwise the composed one. A server string without a password
// gets the one of the password variable, when that is set.
QString SessionConnectionString(const QString& hostConnectionString, const TConnectionSettings& settings);

// Whether the store of a host's connection string takes anything from the
// settings file: a blank string its whole connection, a SQL Server one its
// ODBC driver (an unknown kind is counted in); the password comes from the
// environment either way.
bool TakesSettingsFile(const QString& hostConnectionString);
