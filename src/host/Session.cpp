#include "Session.h"

#include "TConnectionSettings.h"

#include <QCoreApplication>
#include <QDir>

QString gConnectionString;
QString gUserName;
QString gIniFileName;
QString gDefaultServer;
QString gDefaultCatalog;
QString gDefaultUserId;
QString gDefaultPassword;
QString gOdbcDriver;

void InitConnectionString()
{
    gIniFileName = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("FormDesign.INI"));
    const TConnectionSettings settings = TConnectionSettings::load(gIniFileName);
    gDefaultServer = settings.server;
    gDefaultCatalog = settings.catalog;
    gDefaultUserId = settings.userId;
    gDefaultPassword = settings.password;
    gOdbcDriver = settings.odbcDriver;

    gConnectionString = QStringLiteral("Provider=SQLOLEDB.1;Password=") + gDefaultPassword
                        + QStringLiteral(";Persist Security Info=True;User ID=") + gDefaultUserId
                        + QStringLiteral(";Initial Catalog=") + gDefaultCatalog
                        + QStringLiteral(";Data Source=") + gDefaultServer;
}
