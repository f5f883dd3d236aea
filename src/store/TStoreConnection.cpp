#include "TStoreConnection.h"

#include "TConnectionString.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const int SqliteBusyTimeoutMs = 10000;

// ODBC attribute values go in braces, a closing brace doubled.
QString odbcValue(const QString& value)
{
    QString escaped = value;
    escaped.replace(u'}', QStringLiteral("}}"));
    return u'{' + escaped + u'}';
}

// "host", "host,port" or "host\instance" as SQL Server's data source names it.
void splitDataSource(const QString& dataSource, QString& host, int& port)
{
    const QStringList parts = dataSource.split(u',');
    host = parts.value(0).trimmed();
    port = parts.size() > 1 ? parts.at(1).trimmed().toInt() : 0;
}

QString configureSqlServer(QSqlDatabase& db, const TConnectionString& cs, const TStoreConnection::TOptions& options)
{
    QString host;
    int port = 0;
    splitDataSource(cs.value(QStringLiteral("Data Source")), host, port);
    QString dsn = QStringLiteral("DRIVER=%1;SERVER=%2;").arg(odbcValue(options.odbcDriver), odbcValue(host));
    if (port > 0)
        dsn += QStringLiteral("PORT=%1;").arg(port);
    // A fixed protocol version: left to probe, FreeTDS ignores the login
    // timeout and waits forever on a server that accepts and never answers.
    dsn += QStringLiteral("DATABASE=%1;UID=%2;PWD=%3;TDS_Version=7.4;ClientCharset=UTF-8;")
               .arg(odbcValue(cs.value(QStringLiteral("Initial Catalog"))),
                    odbcValue(cs.value(QStringLiteral("User ID"))),
                    odbcValue(cs.value(QStringLiteral("Password"))));
    db.setDatabaseName(dsn);
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(options.loginTimeoutSeconds));
    return {};
}

QString configureSqlite(QSqlDatabase& db, const TConnectionString& cs)
{
    const QString source = cs.value(QStringLiteral("Data Source")).trimmed();
    if (source.isEmpty())
        return QStringLiteral("no data source given");
    const QString path = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(source);
    // Opening a missing file would silently create an empty store.
    if (!QFileInfo(path).isFile())
        return QStringLiteral("no store file at %1").arg(path);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(SqliteBusyTimeoutMs));
    return {};
}

QString configurePostgreSql(QSqlDatabase& db, const TConnectionString& cs, const TStoreConnection::TOptions& options)
{
    QString host;
    int port = 0;
    splitDataSource(cs.value(QStringLiteral("Data Source")), host, port);
    db.setHostName(host);
    if (port > 0)
        db.setPort(port);
    db.setDatabaseName(cs.value(QStringLiteral("Initial Catalog")));
    db.setUserName(cs.value(QStringLiteral("User ID")));
    db.setPassword(cs.value(QStringLiteral("Password")));
    db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(options.loginTimeoutSeconds));
    return {};
}

QString driverFor(TBackend backend)
{
    switch (backend) {
    case TBackend::SqlServer: return QStringLiteral("QODBC");
    case TBackend::Sqlite: return QStringLiteral("QSQLITE");
    case TBackend::PostgreSql: return QStringLiteral("QPSQL");
    case TBackend::Unknown: break;
    }
    return {};
}

QString withoutPassword(QString text, const QString& password)
{
    if (!password.isEmpty())
        text.replace(password, QStringLiteral("***"));
    return text;
}

} // namespace

namespace TStoreConnection {

QString open(const QString& connectionName, const QString& connectionString, const TOptions& options)
{
    remove(connectionName);
    const TConnectionString cs = TConnectionString::parse(connectionString);
    const QString driver = driverFor(cs.backend());
    if (driver.isEmpty())
        return QStringLiteral("unknown provider");
    if (!QSqlDatabase::isDriverAvailable(driver))
        return QStringLiteral("the Qt SQL driver %1 is not installed").arg(driver);

    QSqlDatabase db = QSqlDatabase::addDatabase(driver, connectionName);
    QString problem;
    switch (cs.backend()) {
    case TBackend::SqlServer: problem = configureSqlServer(db, cs, options); break;
    case TBackend::Sqlite: problem = configureSqlite(db, cs); break;
    case TBackend::PostgreSql: problem = configurePostgreSql(db, cs, options); break;
    case TBackend::Unknown: break;
    }
    if (problem.isEmpty() && !db.open())
        problem = db.lastError().text();
    if (problem.isEmpty() && cs.backend() == TBackend::Sqlite) {
        // Write-ahead logging lets a second host read while one writes; the busy
        // timeout makes writers wait for each other rather than fail.
        QSqlQuery pragma(db);
        if (!pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
            problem = pragma.lastError().text();
    }
    if (!problem.isEmpty()) {
        db = QSqlDatabase();
        remove(connectionName);
        return withoutPassword(problem, cs.value(QStringLiteral("Password")));
    }
    return {};
}

void remove(const QString& connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

} // namespace TStoreConnection
