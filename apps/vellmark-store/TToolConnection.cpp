/*
 * Turns the command line into an open store. openToolStore() hands the --connection value to
 * open(), which settles on a connection string, makes an SQLite path absolute, creates the file if
 * asked, and registers the connection under FName. db() then looks it up by that name, so open()
 * has to succeed first, and the destructor removes it. Errors travel as text up to
 * openToolStore(), which prints them and picks the exit code.
 */
#include "TToolConnection.h"

#include "TToolCommand.h"

#include "store/TConnectionSettings.h"
#include "store/TConnectionString.h"
#include "store/TOsUser.h"
#include "store/TStoreConnection.h"
#include "store/TStoreVersion.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

// A new SQLite database: the file and its header, which the store connection
// requires of a file it opens.
QString createSqliteFile(const QString& path)
{
    // Qt keeps connections in one list by name, and adding a name twice replaces the first; the
    // random part prevents that.
    const QString name = QStringLiteral("vellmark-store-create-") + QUuid::createUuid().toString(QUuid::Id128);
    QString problem;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QSqlQuery query(db);
        // Opening a missing file leaves it at zero bytes until something is written. Creating and
        // dropping a table forces the header out and leaves no table behind.
        if (!db.open())
            problem = db.lastError().text();
        else if (!query.exec(QStringLiteral("PRAGMA user_version = 0"))
                 || !query.exec(QStringLiteral("CREATE TABLE vellmark_new (x)"))
                 || !query.exec(QStringLiteral("DROP TABLE vellmark_new")))
            problem = query.lastError().text();
        // Gives up the statement and its hold on the connection before the connection is closed.
        query = QSqlQuery();
        db.close();
    }
    // Has to stand outside the block: removeDatabase() expects that no QSqlDatabase or QSqlQuery
    // still uses the connection.
    QSqlDatabase::removeDatabase(name);
    return problem;
}

} // namespace

TToolConnection::TToolConnection()
    : FName(QStringLiteral("vellmark-store-") + QUuid::createUuid().toString(QUuid::Id128))
{
}

TToolConnection::~TToolConnection()
{
    TStoreConnection::remove(FName);
}

TToolConnection::TOpening TToolConnection::open(const QString& connectionOption, bool createFile)
{
    // The option wins over the variable. An empty option falls back to it, but one of blanks only
    // does not and ends in the error below.
    QString text = connectionOption.isEmpty() ? qEnvironmentVariable("VELLMARK_CONNECTION") : connectionOption;
    if (text.trimmed().isEmpty())
        return {QStringLiteral("no store given: use --connection or set VELLMARK_CONNECTION"), true};
    TConnectionSettings settings;
    settings.password = TConnectionSettings::environmentPassword();
    text = SessionConnectionString(text, settings);

    const TConnectionString parsed = TConnectionString::parse(text);
    if (parsed.backend() == TBackend::Unknown)
        return {QStringLiteral("the connection string names no known provider (Provider=)"), true};
    if (parsed.backend() == TBackend::Sqlite) {
        // The library takes a relative file from the host's folder; a
        // command line from where it runs.
        const QString source = parsed.value(QStringLiteral("Data Source")).trimmed();
        if (source.isEmpty())
            return {QStringLiteral("the connection string names no SQLite file (Data Source=)"), true};
        const QString path = QDir::current().absoluteFilePath(source);
        // A file of zero bytes counts as missing; one with content is left as it is.
        if (createFile && (!QFileInfo::exists(path) || QFileInfo(path).size() == 0))
            if (const QString problem = createSqliteFile(path); !problem.isEmpty())
                return {QStringLiteral("cannot create %1: %2").arg(QDir::toNativeSeparators(path), problem), false};
        // The string is rebuilt from provider and file alone. Run in /work, "Data Source=a.db"
        // becomes /work/a.db.
        text = QStringLiteral("Provider=SQLite;") + TConnectionString::pair(QStringLiteral("Data Source"), path);
    }
    return {TStoreConnection::open(FName, text), false};
}

// The false keeps Qt from opening a closed connection as a side effect of the lookup.
QSqlDatabase TToolConnection::db() const
{
    return QSqlDatabase::database(FName, false);
}

// Sets code only when it returns false: ExitUsage for a bad connection string, ExitFailure for the
// rest. The version is checked last, as that needs the open store.
bool openToolStore(const QCommandLineParser& parser, TToolConnection& connection, bool createFile, bool requireCurrent,
                   int& code)
{
    const TToolConnection::TOpening opening = connection.open(parser.value(TToolOption::Connection), createFile);
    if (!opening.error.isEmpty()) {
        code = fail(opening.error, opening.usage ? ExitUsage : ExitFailure);
        return false;
    }
    if (const QString problem = requireCurrent ? TStoreVersion::requireCurrent(connection.db()) : QString();
        !problem.isEmpty()) {
        code = fail(problem);
        return false;
    }
    return true;
}

// A --user given with an empty value counts as set and yields the empty name, not the system user.
QString toolUser(const QCommandLineParser& parser)
{
    if (parser.isSet(TToolOption::User))
        return parser.value(TToolOption::User);
    return OsUserName();
}
