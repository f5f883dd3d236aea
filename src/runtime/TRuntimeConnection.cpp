#include "TRuntimeConnection.h"

#include "host/TConnectionSettings.h"
#include "store/TStoreConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QUuid>

namespace {

// The string GetDllForm composes from the settings when its host passes a
// blank one (InitConnectionString); composed here because that routine sets
// the library's session values, which the host side has none of.
QString composedConnectionString(const TConnectionSettings& settings)
{
    return QStringLiteral("Provider=SQLOLEDB.1;Password=") + settings.password
           + QStringLiteral(";Persist Security Info=True;User ID=") + settings.userId
           + QStringLiteral(";Initial Catalog=") + settings.catalog + QStringLiteral(";Data Source=") + settings.server;
}

} // namespace

TRuntimeConnection::TRuntimeConnection(const QString& connectionString)
    : FName(QStringLiteral("vellmark.runtime.") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    const TConnectionSettings settings = TConnectionSettings::load(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("FormDesign.INI")));
    const QString given = connectionString.trimmed();
    TStoreConnection::TOptions options;
    options.odbcDriver = settings.odbcDriver;
    const QString problem = TStoreConnection::open(FName, given.isEmpty() ? composedConnectionString(settings) : given,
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
