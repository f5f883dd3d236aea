// Where the default design store connection comes from: the [Connection]
// section of "FormDesign.INI" for everything but the password, which is only
// ever taken from the environment.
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
