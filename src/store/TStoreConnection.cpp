#include "TStoreConnection.h"

#include "TConnectionString.h"
#include "TDialect.h"
#include "TOpenFailure.h"
#include "TSqliteHandle.h"
#include "TStoreLog.h"
#include "TStoreReason.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// A writer that holds the store (the file, or rows on a server) longer than
// this is reported as busy rather than freezing the window.
const int LockWaitMs = 3000;

// Every SQLite database file starts with these 16 bytes.
const QByteArray SqliteHeader("SQLite format 3\0", 16);

// An ODBC attribute value goes in braces only when it has to: some drivers
// (psqlODBC among them) keep braces around a plain value as part of it.
QString odbcValue(const QString& value)
{
    const bool plain = !value.isEmpty() && !value.front().isSpace() && !value.back().isSpace()
                       && std::none_of(value.begin(), value.end(), [](QChar c) {
                              return c == u';' || c == u'{' || c == u'}' || c == u'=';
                          });
    if (plain || value.isEmpty())
        return value;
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

// The ODBC connection: server, port, database and login in the keywords that
// both FreeTDS and psqlODBC take.
QString odbcConnectString(const QString& driver, const TConnectionString& cs)
{
    QString host;
    int port = 0;
    splitDataSource(cs.value(QStringLiteral("Data Source")), host, port);
    QString dsn = QStringLiteral("DRIVER=%1;SERVER=%2;").arg(odbcValue(driver), odbcValue(host));
    if (port > 0)
        dsn += QStringLiteral("PORT=%1;").arg(port);
    dsn += QStringLiteral("DATABASE=%1;UID=%2;PWD=%3;")
               .arg(odbcValue(cs.value(QStringLiteral("Initial Catalog"))),
                    odbcValue(cs.value(QStringLiteral("User ID"))),
                    odbcValue(cs.value(QStringLiteral("Password"))));
    return dsn;
}

QString configureSqlServer(QSqlDatabase& db, const TConnectionString& cs, const TStoreConnection::TOptions& options)
{
    // A fixed protocol version: left to probe, FreeTDS ignores the login
    // timeout and waits forever on a server that accepts and never answers.
    db.setDatabaseName(odbcConnectString(options.odbcDriver, cs)
                       + QStringLiteral("TDS_Version=7.4;ClientCharset=UTF-8;"));
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(options.loginTimeoutSeconds));
    return {};
}

QString configureOdbc(QSqlDatabase& db, const TConnectionString& cs, const TStoreConnection::TOptions& options)
{
    const QString driver = cs.value(QStringLiteral("Driver")).trimmed();
    if (driver.isEmpty())
        return QCoreApplication::translate("TStoreConnection", "连接字符串没有指明 ODBC 驱动程序（Driver=）");
    db.setDatabaseName(odbcConnectString(driver, cs));
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(options.loginTimeoutSeconds));
    return {};
}

QString configureSqlite(QSqlDatabase& db, const TConnectionString& cs)
{
    const QString source = cs.value(QStringLiteral("Data Source")).trimmed();
    if (source.isEmpty())
        return QCoreApplication::translate("TStoreConnection", "连接字符串没有指明设计库文件（Data Source=）");
    const QString path = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(source);
    // Opening a missing file would silently create an empty store, and SQLite
    // turns an empty file into a database at its first write.
    if (!QFileInfo(path).isFile())
        return StoreFileMissingReason(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QCoreApplication::translate("TStoreConnection", "无法读取设计库文件：%1").arg(QDir::toNativeSeparators(path));
    if (file.read(SqliteHeader.size()) != SqliteHeader)
        return QCoreApplication::translate("TStoreConnection", "不是设计库：%1").arg(QDir::toNativeSeparators(path));
    db.setDatabaseName(path);
    // The journal mode stays the store's own: setting it would write to the
    // file on every open, even for reading. A file that cannot be written is
    // opened for reading, and each write then fails with its reason.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(LockWaitMs);
    if (!QFileInfo(path).isWritable())
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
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
    case TBackend::SqlServer:
    case TBackend::Odbc: return QStringLiteral("QODBC");
    case TBackend::Sqlite: return QStringLiteral("QSQLITE");
    case TBackend::PostgreSql: return QStringLiteral("QPSQL");
    case TBackend::Unknown: break;
    }
    return {};
}

// The driver the connection needs, as OpenFailureReason names it.
QString neededDriver(const TConnectionString& cs, const TStoreConnection::TOptions& options)
{
    switch (cs.backend()) {
    case TBackend::SqlServer: return options.odbcDriver;
    case TBackend::Odbc: return cs.value(QStringLiteral("Driver")).trimmed();
    default: return driverFor(cs.backend());
    }
}

QString withoutPassword(QString text, const QString& password)
{
    if (!password.isEmpty())
        text.replace(password, QStringLiteral("***"));
    return text;
}

// A server session waits for other sessions' locks no longer than the
// embedded store does. A server that refuses the setting still serves the
// store: the refusal goes to the log.
void limitLockWaits(QSqlDatabase& db)
{
    const QString sql = TDialect::forDatabase(db).lockWaitLimitSql(LockWaitMs);
    if (sql.isEmpty())
        return;
    QSqlQuery limit(db);
    if (!limit.exec(sql))
        qCInfo(lcStore).noquote() << "the server keeps its lock waits unlimited, error"
                                  << limit.lastError().nativeErrorCode();
}

// Whether the server still answers on db. The PostgreSQL driver knows it
// from the connection's state; others are asked. A transaction that a failed
// statement aborted refuses the question (SQLSTATE 25P02) but still answers.
bool answers(const QSqlDatabase& db)
{
    if (db.driverName() == u"QPSQL")
        return db.isOpen();
    QSqlQuery probe(db);
    if (probe.exec(QStringLiteral("select 1")))
        return true;
    const QSqlError error = probe.lastError();
    return error.nativeErrorCode() == u"25P02" || error.databaseText().contains(QStringLiteral("25P02"));
}

} // namespace

namespace TStoreConnection {

QString open(const QString& connectionName, const QString& connectionString, const TOptions& options)
{
    remove(connectionName);
    const TConnectionString cs = TConnectionString::parse(connectionString);
    const QString driver = driverFor(cs.backend());
    const QString password = cs.value(QStringLiteral("Password"));
    QString problem;
    if (driver.isEmpty())
        problem = QCoreApplication::translate("TStoreConnection", "连接字符串没有指明已知的设计库类型（Provider=）");
    else if (!QSqlDatabase::isDriverAvailable(driver))
        problem = DriverMissingReason(driver);
    else {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, connectionName);
        switch (cs.backend()) {
        case TBackend::SqlServer: problem = configureSqlServer(db, cs, options); break;
        case TBackend::Odbc: problem = configureOdbc(db, cs, options); break;
        case TBackend::Sqlite: problem = configureSqlite(db, cs); break;
        case TBackend::PostgreSql: problem = configurePostgreSql(db, cs, options); break;
        case TBackend::Unknown: break;
        }
        if (problem.isEmpty() && !db.open()) {
            const QSqlError error = db.lastError();
            // The driver's own account, for whoever looks after the store.
            qCInfo(lcStore).noquote() << "the driver cannot open the design store:"
                                      << withoutPassword(error.text(), password) << "error"
                                      << error.nativeErrorCode();
            problem = cs.backend() == TBackend::Sqlite ? StoreReason(error, QSqlDriver::SQLite)
                                                       : OpenFailureReason(error, neededDriver(cs, options));
        }
        if (problem.isEmpty()) {
            GuardStoreFile(SqliteHandle(db));
            limitLockWaits(db);
        }
        if (!problem.isEmpty()) {
            db = QSqlDatabase();
            remove(connectionName);
        }
    }
    if (problem.isEmpty())
        return {};
    problem = withoutPassword(problem, password);
    qCInfo(lcStore).noquote() << "cannot open the design store:" << problem;
    return problem;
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

bool reopenIfDropped(QSqlDatabase& db)
{
    // A local file does not drop; a connection that still answers did not
    // either. (A driver may already report the dropped one as closed.)
    if (!db.isValid() || db.driverName() == u"QSQLITE" || answers(db))
        return false;
    qCInfo(lcStore).noquote() << "the connection" << db.connectionName() << "was dropped; opening it again";
    db.close();
    if (!db.open()) {
        // The driver's text may repeat an ODBC connection string: only its code.
        qCInfo(lcStore).noquote() << "cannot open the design store again, error" << db.lastError().nativeErrorCode();
        return false;
    }
    limitLockWaits(db);
    return true;
}

} // namespace TStoreConnection
