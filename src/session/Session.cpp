/*
 * Ties a request to its store. OpenSession creates the shared data module on first use, has it
 * open or reuse a connection, and returns a session that carries only the connection's name, which
 * db() looks up on each call.
 */
#include "Session.h"

#include "TADODBMD_Vellmark.h"
#include "store/TConnectionSettings.h"
#include "TMsgBox.h"

#include <QCoreApplication>
#include <QIcon>

QSqlDatabase TSession::db() const
{
    // With false, a closed connection comes back closed; the lookup does not try to open it.
    return QSqlDatabase::database(connectionName, false);
}

QIcon TSession::image(TImageList32::TPicture picture) const
{
    // The QPointer turns null once the application object has destroyed the module it owns.
    return dataModule ? dataModule->ImageList_new32.icon(picture) : QIcon();
}

void TSession::applyLookAndFeel(QWidget* window) const
{
    if (dataModule)
        dataModule->applyLookAndFeel(window);
}

std::optional<TSession> OpenSession(const QString& userName, const QString& connectionString,
                                    const QString& odbcDriver)
{
    if (!ADODBMD_Vellmark)
        ADODBMD_Vellmark = new TADODBMD_Vellmark(QCoreApplication::instance());
    TSession session{userName, connectionString, {}, odbcDriver, ADODBMD_Vellmark};
    const TADODBMD_Vellmark::TConnected connected =
        ADODBMD_Vellmark->connect(connectionString, odbcDriver, session.connectionName);
    if (!connected.refusal.isEmpty()) {
        TMsgBox::error(connected.refusal);
        return std::nullopt;
    }
    if (!connected.problem.isEmpty()) {
        TMsgBox::connectionFailure(connected.problem);
        return std::nullopt;
    }
    return session;
}
