/*
 * Turns the error of a refused connection into one sentence a user can read. OpenFailureReason
 * searches the error's text with four case-insensitive patterns in a fixed order, and the first
 * that matches picks the sentence; text that none of them knows gets a general one pointing to the
 * log. Each pattern is built on its first use and then kept. The two remaining functions word
 * causes that are known without an error text.
 */
#include "TOpenFailure.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSqlError>

namespace {

// The wordings of libpq (directly and through psqlODBC), FreeTDS and
// unixODBC for each kind of failure, matched case-insensitively.
const QRegularExpression& unreachableWording()
{
    static const QRegularExpression wording(
        QStringLiteral("connection refused|could not translate host name|could not connect to server|"
                       "name or service not known|temporary failure in name resolution|no route to host|"
                       "network is unreachable|timeout expired|timed out|"
                       "adaptive server is unavailable|unable to connect"),
        QRegularExpression::CaseInsensitiveOption);
    return wording;
}

const QRegularExpression& signInWording()
{
    static const QRegularExpression wording(
        QStringLiteral("password authentication failed|authentication failed for user|role \"[^\"]*\" does not exist|"
                       "no password supplied|no pg_hba\\.conf entry|login failed for user"),
        QRegularExpression::CaseInsensitiveOption);
    return wording;
}

const QRegularExpression& databaseWording()
{
    // Each wording has a capture group of its own, so a match fills one group and leaves the other
    // empty; the caller takes whichever holds the name.
    static const QRegularExpression wording(
        QStringLiteral("database \"([^\"]*)\" does not exist|cannot open database \"([^\"]*)\""),
        QRegularExpression::CaseInsensitiveOption);
    return wording;
}

const QRegularExpression& odbcDriverWording()
{
    static const QRegularExpression wording(
        QStringLiteral("data source name not found|can't open lib|driver's sqlallochandle on sql_handle_henv failed"),
        QRegularExpression::CaseInsensitiveOption);
    return wording;
}

QString unreachable()
{
    return QCoreApplication::translate("TOpenFailure",
                                       "无法连接到设计库服务器：服务器没有运行、主机名或端口有误，或网络不通");
}

QString signInRefused()
{
    return QCoreApplication::translate("TOpenFailure", "设计库服务器拒绝登录：用户名或密码错误");
}

QString databaseMissing(const QString& name)
{
    return QCoreApplication::translate("TOpenFailure", "设计库服务器上没有数据库 %1").arg(name);
}

} // namespace

QString OpenFailureReason(const QSqlError& error, const QString& driver)
{
    // A wording may stand in either text. The space keeps the end of one from joining the start of
    // the other into a false match.
    const QString text = error.databaseText() + u' ' + error.driverText();
    // A database that is missing is named once the server has signed the
    // user in, so it is asked before the rest.
    if (const QRegularExpressionMatch match = databaseWording().match(text); match.hasMatch())
        return databaseMissing(match.captured(1).isEmpty() ? match.captured(2) : match.captured(1));
    // Asked before the unreachable wordings, which include the broad "unable to connect": a text
    // holding both that and "login failed for user" is reported as a refused sign-in.
    if (signInWording().match(text).hasMatch())
        return signInRefused();
    if (odbcDriverWording().match(text).hasMatch())
        return DriverMissingReason(driver);
    if (unreachableWording().match(text).hasMatch())
        return unreachable();
    return QCoreApplication::translate("TOpenFailure", "无法打开设计库（原因见设计库日志 vellmark.store）");
}

QString DriverMissingReason(const QString& driver)
{
    return QCoreApplication::translate("TOpenFailure", "没有安装连接设计库所需的驱动程序 %1").arg(driver);
}

QString StoreFileMissingReason(const QString& path)
{
    return QCoreApplication::translate("TOpenFailure", "设计库文件不存在：%1").arg(QDir::toNativeSeparators(path));
}
