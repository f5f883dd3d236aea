#include "TADODBMD_Vellmark.h"

#include "TLookAndFeel.h"

#include "store/TStoreConnection.h"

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

QString TADODBMD_Vellmark::connect(const QString& connectionString, const QString& odbcDriver,
                                   QString& connectionName)
{
    connectionName = FConnections.value(connectionString);
    if (!connectionName.isEmpty() && QSqlDatabase::database(connectionName, false).isOpen())
        return {};
    if (connectionName.isEmpty())
        connectionName = FConnections.isEmpty() ? ADOConName
                                                : ADOConName + u'.' + QString::number(FConnections.size() + 1);
    TStoreConnection::TOptions options;
    options.odbcDriver = odbcDriver;
    const QString problem = TStoreConnection::open(connectionName, connectionString, options);
    if (problem.isEmpty())
        FConnections.insert(connectionString, connectionName);
    return problem;
}

void TADODBMD_Vellmark::applyLookAndFeel(QWidget* window) const
{
    TLookAndFeel::apply(window);
}
