// Which store a request works on: the connection string composed from the
// settings, or the host's. Widget-free, so that the host side library composes
// its connection strings by the same rules.
#pragma once

#include <QString>

struct TConnectionSettings;

// "FormDesign.INI" beside the host executable.
QString IniFileName();

// The SQL Server connection string composed from the connection settings;
// values that need it are quoted, so that none can end early or add a key.
QString ComposeConnectionString(const TConnectionSettings& settings);

// The connection string a request works with: the host's, trimmed, when it is
// not blank, otherwise the composed one. A server string without a password
// gets the one of the password variable, when that is set.
QString SessionConnectionString(const QString& hostConnectionString, const TConnectionSettings& settings);
