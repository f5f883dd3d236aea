/*
 * Turns a database error into one text for the user, and later recognises such texts again.
 * StoreReason tries the backend's own codes first, then, for servers, SQLSTATE and the type of the
 * error, and ends with the database's own text. An empty result from one of the helpers means "not
 * known here" and lets the next attempt follow. UserReason and IsMissingTableReason work on
 * finished texts, comparing them with what the same functions produce now, so a reason has to be
 * checked under the translation it was made with.
 */
#include "TStoreReason.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlError>

#include <utility>

namespace {

// SQLite result codes, extended where they say more than the primary one.
enum : int {
    SqliteError = 1,
    SqliteBusy = 5,
    SqliteLocked = 6,
    SqliteReadOnly = 8,
    SqliteInterrupt = 9,
    SqliteIoError = 10,
    SqliteCorrupt = 11,
    SqliteFull = 13,
    SqliteCantOpen = 14,
    SqliteNotADatabase = 26,
    SqliteAuth = 23,
    // An extended code keeps the primary code in its low byte and the detail above it: 8 | (4 <<
    // 8) is 1032.
    SqliteReadOnlyMoved = SqliteReadOnly | (4 << 8),
    // 19 | (2 << 8) is 531, a constraint failure (19) raised by the commit hook.
    SqliteCommitHookRefused = 19 | (2 << 8),
};

// The reasons are read in the library's language when a failure is reported.
QString Busy()
{
    return QCoreApplication::translate("TStoreReason", "设计库正忙：另一个用户或程序正在写入，请稍后再试");
}

QString ReadOnly()
{
    return QCoreApplication::translate("TStoreReason", "设计库是只读的，无法写入");
}

QString Moved()
{
    return QCoreApplication::translate("TStoreReason", "设计库文件已被删除、移走或替换，修改没有写入");
}

QString Damaged()
{
    return QCoreApplication::translate("TStoreReason", "设计库文件已损坏，或不是设计库");
}

QString FileTrouble()
{
    return QCoreApplication::translate("TStoreReason", "无法读写设计库文件（磁盘已满或没有权限）");
}

QString Lost()
{
    return QCoreApplication::translate("TStoreReason", "与设计库的连接已断开");
}

QString TimedOut()
{
    return QCoreApplication::translate("TStoreReason", "语句执行超时或已被取消");
}

QString Refused()
{
    return QCoreApplication::translate("TStoreReason", "语句含有不允许的操作");
}

QString RowGone()
{
    return QCoreApplication::translate("TStoreReason", "要修改的记录已不在设计库中，可能已被其他用户删除");
}

QString LostWhileWriting()
{
    return QCoreApplication::translate("TStoreReason", "写入时与设计库的连接断开，修改可能没有写入");
}

QString Failed()
{
    return QCoreApplication::translate("TStoreReason", "数据库语句执行失败");
}

QString Table()
{
    return QCoreApplication::translate("TStoreReason", "数据表");
}

QString Column()
{
    return QCoreApplication::translate("TStoreReason", "字段");
}

// The name a "no such table/column" or "relation/column ... does not exist" text gives.
QString missingName(const QString& text, const QString& pattern)
{
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString missing(const QString& what, const QString& name)
{
    // Without a name the text still says what kind of object is missing. isMissing knows both
    // forms, so a change to either text here is followed there.
    return name.isEmpty() ? QCoreApplication::translate("TStoreReason", "设计库缺少需要的%1").arg(what)
                          : QCoreApplication::translate("TStoreReason", "设计库缺少%1 %2").arg(what, name);
}

QString sqliteReason(int code, const QString& text)
{
    // Tested before the mask below, which would turn 1032 into 8 and report a moved file as merely
    // read-only.
    if (code == SqliteReadOnlyMoved || code == SqliteCommitHookRefused)
        return Moved();
    // The mask brings extended codes back to their primary one: 266, which is 10 | (1 << 8), is
    // handled as SqliteIoError.
    switch (code & 0xff) {
    case SqliteBusy:
    case SqliteLocked: return Busy();
    case SqliteReadOnly: return ReadOnly();
    case SqliteInterrupt: return TimedOut();
    case SqliteAuth: return Refused();
    case SqliteCorrupt:
    case SqliteNotADatabase: return Damaged();
    case SqliteIoError:
    case SqliteFull:
    case SqliteCantOpen: return FileTrouble();
    case SqliteError:
        // Code 1 covers many kinds of SQL error, so the message decides. From "no such table: abc
        // Unable to execute" the pattern takes "abc", as the name ends at the first space.
        if (text.contains(QStringLiteral("no such table")))
            return missing(Table(), missingName(text, QStringLiteral("no such table: (\\S+)")));
        if (text.contains(QStringLiteral("no such column")))
            return missing(Column(), missingName(text, QStringLiteral("no such column: (\\S+)")));
        break;
    default: break;
    }
    return {};
}

// SQLSTATE, as PostgreSQL and ODBC report it.
QString sqlStateReason(const QString& state, const QString& text)
{
    // One pattern serves two wordings: PostgreSQL's relation "abc" and SQL Server's object name
    // 'abc' both give abc.
    if (state == QStringLiteral("42P01") || state == QStringLiteral("42S02"))
        return missing(Table(), missingName(text, QStringLiteral("(?:relation \"|object name ')([^\"']+)")));
    if (state == QStringLiteral("42703") || state == QStringLiteral("42S22"))
        return missing(Column(), missingName(text, QStringLiteral("column \"?([^\" ]+)\"? does not exist")));
    if (state == QStringLiteral("25006"))
        return ReadOnly();
    if (state == QStringLiteral("55P03") || state == QStringLiteral("40P01") || state == QStringLiteral("40001"))
        return Busy();
    if (state == QStringLiteral("57014") || state == QStringLiteral("HYT00") || state == QStringLiteral("HYT01"))
        return TimedOut();
    // Prefixes take in whole groups, such as 08006 and 57P01. The cancelled statement, 57014, does
    // not begin with 57P and has its own answer above.
    if (state.startsWith(QStringLiteral("08")) || state.startsWith(QStringLiteral("57P")))
        return Lost();
    return {};
}

// Qt's ODBC driver passes on the driver's own error number, not the SQLSTATE,
// and psqlODBC gives only the server's message: its wording names the state.
QString postgreSqlStateOfMessage(const QString& text)
{
    // The order matters: a message such as column "a" of relation "b" does not exist also fits the
    // relation wording, so the column has to be tried first or the table would be reported
    // missing.
    static const std::pair<QRegularExpression, QString> states[] = {
        {QRegularExpression(QStringLiteral("column \\S+ (of relation \\S+ )?does not exist")), QStringLiteral("42703")},
        {QRegularExpression(QStringLiteral("relation \\S+ does not exist")), QStringLiteral("42P01")},
        {QRegularExpression(QStringLiteral("in a read-only transaction")), QStringLiteral("25006")},
        {QRegularExpression(QStringLiteral("lock timeout|could not obtain lock")), QStringLiteral("55P03")},
        {QRegularExpression(QStringLiteral("deadlock detected")), QStringLiteral("40P01")},
        {QRegularExpression(QStringLiteral("could not serialize access")), QStringLiteral("40001")},
        {QRegularExpression(QStringLiteral("statement timeout|due to user request")), QStringLiteral("57014")},
        {QRegularExpression(QStringLiteral("terminating connection")), QStringLiteral("57P01")},
    };
    for (const auto& [wording, state] : states)
        if (wording.match(text).hasMatch())
            return state;
    return {};
}

// Whether reason says that what (a table or a column) is missing, named or not.
bool isMissing(const QString& reason, const QString& what)
{
    if (reason == missing(what, QString()))
        return true;
    // A stand-in for the name, which comes from the database's text.
    const QString name(1, QChar(0xFFFF));
    const QString shape = missing(what, name);
    const qsizetype at = shape.indexOf(name);
    if (at < 0)
        return false;
    const QString head = shape.left(at);
    const QString tail = shape.mid(at + 1);
    // The size must exceed head and tail together, so the name has at least one character and the
    // two ends cannot overlap in a short text.
    return reason.size() > head.size() + tail.size() && reason.startsWith(head) && reason.endsWith(tail);
}

// SQL Server's own error numbers, as its ODBC drivers pass them on.
QString sqlServerReason(int code, const QString& text)
{
    // A number not listed gives an empty text, and StoreReason goes on to its later attempts.
    switch (code) {
    case 208: return missing(Table(), missingName(text, QStringLiteral("object name '([^']+)'")));
    case 207: return missing(Column(), missingName(text, QStringLiteral("column name '([^']+)'")));
    case 1205:
    case 1222: return Busy();
    case 3906: return ReadOnly();
    default: return {};
    }
}

} // namespace

QString StoreReason(const QSqlError& error, QSqlDriver::DbmsType dbms)
{
    // Both texts are joined because the wording that names the object may stand in either of them.
    const QString text = error.databaseText() + u' ' + error.driverText();
    const QString native = error.nativeErrorCode();
    QString reason;
    // Qt reports a failed COMMIT without the result code; the commit hook's
    // refusal is the one constraint failure that names no constraint.
    if (dbms == QSqlDriver::SQLite && native.isEmpty() && error.databaseText().trimmed() == QStringLiteral("constraint failed"))
        reason = Moved();
    else if (dbms == QSqlDriver::SQLite)
        reason = sqliteReason(native.toInt(), text);
    else if (dbms == QSqlDriver::MSSqlServer)
        reason = sqlServerReason(native.toInt(), text);
    if (reason.isEmpty() && dbms != QSqlDriver::SQLite) {
        static const QRegularExpression sqlState(QStringLiteral("^[0-9A-Z]{5}$"));
        // A state is exactly five digits or capital letters, so 42P01 is used as it is. A
        // PostgreSQL error whose code is a plain number such as 7 has its state worked out from
        // the message instead.
        const bool isState = sqlState.match(native).hasMatch();
        reason = sqlStateReason(isState || dbms != QSqlDriver::PostgreSQL ? native : postgreSqlStateOfMessage(text),
                                text);
    }
    // Asked only after the codes, so that a more precise reason wins over the general one of a
    // lost connection.
    if (reason.isEmpty() && dbms != QSqlDriver::SQLite && error.type() == QSqlError::ConnectionError)
        reason = Lost();
    if (!reason.isEmpty())
        return reason;
    // Anything else is the database's own account, for whoever looks after the store.
    const QString detail = error.text().trimmed();
    // This text can hold wording from the database, and UserReason replaces it with the plain
    // Failed text.
    return detail.isEmpty() ? Failed()
                            : QCoreApplication::translate("TStoreReason", "数据库语句执行失败：%1").arg(detail);
}

QString RowGoneReason()
{
    return RowGone();
}

QString LostWhileWritingReason()
{
    return LostWhileWriting();
}

bool IsMissingTableReason(const QString& reason)
{
    return isMissing(reason, Table());
}

QString UserReason(const QString& reason)
{
    // Whole texts are compared, so a known reason with anything added to it no longer counts as
    // known. The plain Failed text need not be listed, since the last line returns the same text
    // for it.
    for (const QString& known : {Busy(), ReadOnly(), Moved(), Damaged(), FileTrouble(), Lost(), TimedOut(),
                                 Refused(), RowGone(), LostWhileWriting()})
        if (reason == known)
            return reason;
    return isMissing(reason, Table()) || isMissing(reason, Column()) ? reason : Failed();
}
