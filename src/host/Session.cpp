/*
 * Settles which connection string a design session works on and opens the session with it. A
 * non-blank host string takes precedence over the connection settings, and OpenSession ties the
 * new TSession to the one shared data module. The session keeps a connection name, not a handle,
 * so db() looks the connection up at each call.
 */
#include "Session.h"

#include "TADODBMD_Vellmark.h"
#include "TConnectionSettings.h"
#include "TMsgBox.h"

#include "store/TConnectionString.h"

#include <QCoreApplication>
#include <QDir>
#include <QIcon>

QSqlDatabase TSession::db() const
{
    // The false argument keeps the lookup from opening a closed connection; an unknown name gives
    // an invalid QSqlDatabase.
    return QSqlDatabase::database(connectionName, false);
}

QIcon TSession::image(int index) const
{
    return dataModule ? dataModule->ImageList_new32.icon(index) : QIcon();
}

void TSession::applyLookAndFeel(QWidget* window) const
{
    if (dataModule)
        dataModule->applyLookAndFeel(window);
}

QString IniFileName()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("FormDesign.INI"));
}

QString ComposeConnectionString(const TConnectionSettings& settings)
{
    return QStringLiteral("Provider=SQLOLEDB.1;") + TConnectionString::pair(QStringLiteral("Password"), settings.password)
           + QStringLiteral(";Persist Security Info=True;")
           + TConnectionString::pair(QStringLiteral("User ID"), settings.userId) + u';'
           + TConnectionString::pair(QStringLiteral("Initial Catalog"), settings.catalog) + u';'
           + TConnectionString::pair(QStringLiteral("Data Source"), settings.server);
}

QString SessionConnectionString(const QString& hostConnectionString, const TConnectionSettings& settings)
{
    const QString host = hostConnectionString.trimmed();
    if (host.isEmpty())
        return ComposeConnectionString(settings);
    const TConnectionString parsed = TConnectionString::parse(host);
    const bool server = parsed.backend() != TBackend::Sqlite;
    // A password in the host's string wins over the one in the settings, and a SQLite string is
    // returned without one.
    if (!server || parsed.contains(QStringLiteral("Password")) || settings.password.isEmpty())
        return host;
    // "Data Source=A" and "Data Source=A;" both end up with a single ';' before the password pair.
    return host + (host.endsWith(u';') ? QString() : QStringLiteral(";"))
           + TConnectionString::pair(QStringLiteral("Password"), settings.password);
}

std::optional<TSession> OpenSession(const QString& userName, const QString& connectionString,
                                    const QString& odbcDriver)
{
    // The pointer is null before the first session and again after the application has deleted the
    // module.
    if (!ADODBMD_Vellmark)
        ADODBMD_Vellmark = new TADODBMD_Vellmark(QCoreApplication::instance());
    TSession session{userName, connectionString, {}, odbcDriver, ADODBMD_Vellmark};
    if (!ADODBMD_Vellmark->connect(connectionString, odbcDriver, session.connectionName).isEmpty()) {
        TMsgBox::error(QStringLiteral("数据库连接失败！"));
        return std::nullopt;
    }
    return session;
}
