/*
 * Takes the first non-empty variable, else the last part of the home path.
 */
#include "TOsUser.h"

#include <QDir>

QString OsUserName()
{
    for (const char* variable : {"USER", "USERNAME", "LOGNAME"})
        if (const QString user = qEnvironmentVariable(variable); !user.isEmpty())
            return user;
    return QDir::home().dirName();
}
