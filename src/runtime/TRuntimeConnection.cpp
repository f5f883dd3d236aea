#include "TRuntimeConnection.h"

#include "host/TConnectionSettings.h"
#include "store/TStoreConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QUuid>

TRuntimeConnection::TRuntimeConnection(const QString& connectionString)
    : FName(QStringLiteral("vellmark.runtime.") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    const TConnectionSettings settings = TConnectionSettings::load(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("FormDesign.INI")));
    const QString given = connectionString.trimmed();
    TStoreConnection::TOptions options;
    options.odbcDriver = settings.odbcDriver;
    const QString problem = TStoreConnection::open(FName, given.isEmpty() ? settings.connectionString() : given,
                                                   options);
    if (!problem.isEmpty())
        FError = QStringLiteral("cannot open the design store: %1").arg(problem);
}

TRuntimeConnection::~TRuntimeConnection()
{
    TStoreConnection::remove(FName);
}

QSqlDatabase TRuntimeConnection::db() const
{
    return QSqlDatabase::database(FName, false);
}
