#include "TRuntimeConnection.h"

#include "store/TConnectionSettings.h"
#include "store/TStoreConnection.h"
#include "store/TStoreVersion.h"

#include <QUuid>

TRuntimeConnection::TRuntimeConnection(const QString& connectionString)
    : FName(QStringLiteral("vellmark.runtime.") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // The same store GetDllForm would work on for this string.
    const TConnectionSettings settings = TConnectionSettings::load(IniFileName());
    TStoreConnection::TOptions options;
    options.odbcDriver = settings.odbcDriver;
    const QString problem = TStoreConnection::open(FName, SessionConnectionString(connectionString, settings), options);
    if (!problem.isEmpty()) {
        FError = QStringLiteral("cannot open the design store: %1").arg(problem);
        return;
    }
    const TStoreVersion::TReading reading = TStoreVersion::read(db());
    FError = reading.error.isEmpty() ? TStoreVersion::userRefusal(reading.version)
                                     : QStringLiteral("reading the design store failed: %1").arg(reading.error);
}

TRuntimeConnection::~TRuntimeConnection()
{
    TStoreConnection::remove(FName);
}

QSqlDatabase TRuntimeConnection::db() const
{
    return QSqlDatabase::database(FName, false);
}
