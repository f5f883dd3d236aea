/*
 * Keeps one named connection per connection string. connect() reuses an open one, reopens a known
 * one under its old name or opens a new one, and records it only when the version check did not
 * refuse the store. The destructor removes every recorded connection.
 */
#include "TADODBMD_Vellmark.h"

#include "TLookAndFeel.h"

#include "store/TStoreConnection.h"
#include "store/TStoreVersion.h"

QPointer<TADODBMD_Vellmark> ADODBMD_Vellmark;

TADODBMD_Vellmark::TADODBMD_Vellmark(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("ADODBMD_Vellmark"));
    TLookAndFeel::registerFontFamilies();
}

TADODBMD_Vellmark::~TADODBMD_Vellmark()
{
    for (const QString& name : std::as_const(FConnections))
        TStoreConnection::remove(name);
}

TADODBMD_Vellmark::TConnected TADODBMD_Vellmark::connect(const QString& connectionString, const QString& odbcDriver,
                                   QString& connectionName)
{
    connectionName = FConnections.value(connectionString);
    if (!connectionName.isEmpty() && QSqlDatabase::database(connectionName, false).isOpen())
        return {};
    // Entries are never taken out of FConnections, so the count gives an unused number: with one
    // store kept, the second is named ADODBMD_Vellmark.ADOCon.2.
    if (connectionName.isEmpty())
        connectionName = FConnections.isEmpty() ? ADOConName
                                                : ADOConName + u'.' + QString::number(FConnections.size() + 1);
    TStoreConnection::TOptions options;
    options.odbcDriver = odbcDriver;
    if (QString problem = TStoreConnection::open(connectionName, connectionString, options); !problem.isEmpty())
        return {problem, {}};
    // A store that cannot be read now (another program holds it) is named
    // busy by the window that reads it next, as for any read.
    const TStoreVersion::TReading reading = TStoreVersion::read(QSqlDatabase::database(connectionName, false));
    if (const QString refusal = reading.error.isEmpty() ? TStoreVersion::userRefusal(reading.version) : QString();
        !refusal.isEmpty()) {
        // connectionName still holds the removed name on this return, so a caller has to check
        // refusal before using it.
        TStoreConnection::remove(connectionName);
        return {{}, refusal};
    }
    FConnections.insert(connectionString, connectionName);
    return {};
}

void TADODBMD_Vellmark::applyLookAndFeel(QWidget* window) const
{
    TLookAndFeel::apply(window);
}
