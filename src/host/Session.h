// Process-wide session values, filled by GetDllForm from the host's arguments
// and from the connection settings.
#pragma once

#include <QString>

extern QString gConnectionString; // the design store's connection string in effect
extern QString gUserName;         // the host's user, untrimmed
extern QString gIniFileName;      // "FormDesign.INI" beside the host executable
extern QString gDefaultServer;
extern QString gDefaultCatalog;
extern QString gDefaultUserId;
extern QString gDefaultPassword;
extern QString gOdbcDriver;

// Reads the connection settings and composes gConnectionString from them.
void InitConnectionString();
