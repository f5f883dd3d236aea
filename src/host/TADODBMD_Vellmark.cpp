/*
 * Holds the design store connection under a fixed Qt connection name, so that callers fetch it by
 * name through the module. OpenSharedConnection creates the module when there is none, with the
 * application as its owner, and then connects it. The connection is removed together with the
 * module.
 */
#include "TADODBMD_Vellmark.h"

#include "Session.h"
#include "TLookAndFeel.h"
#include "TMsgBox.h"

#include "store/TStoreConnection.h"

#include <QCoreApplication>

QPointer<TADODBMD_Vellmark> ADODBMD_Vellmark;

TADODBMD_Vellmark::TADODBMD_Vellmark(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("ADODBMD_Vellmark"));
    TLookAndFeel::registerFontFamilies();
}

TADODBMD_Vellmark::~TADODBMD_Vellmark()
{
    TStoreConnection::remove(ADOConName);
}

QSqlDatabase TADODBMD_Vellmark::ADOCon() const
{
    return QSqlDatabase::database(ADOConName, false);
}

bool TADODBMD_Vellmark::isConnected() const
{
    return QSqlDatabase::contains(ADOConName) && ADOCon().isOpen();
}

QString TADODBMD_Vellmark::connect(const QString& connectionString)
{
    // An open connection is kept even when connectionString differs from the one it was opened
    // with.
    if (isConnected())
        return {};
    TStoreConnection::TOptions options;
    options.odbcDriver = gOdbcDriver;
    return TStoreConnection::open(ADOConName, connectionString, options);
}

void TADODBMD_Vellmark::applyLookAndFeel(QWidget* window) const
{
    TLookAndFeel::apply(window);
}

bool OpenSharedConnection()
{
    if (!ADODBMD_Vellmark)
        ADODBMD_Vellmark = new TADODBMD_Vellmark(QCoreApplication::instance());
    // A non-empty text means failure; the reason is dropped here and the user gets a fixed
    // message.
    if (!ADODBMD_Vellmark->connect(gConnectionString).isEmpty()) {
        TMsgBox::error(QStringLiteral("数据库连接失败！"));
        return false;
    }
    return true;
}
