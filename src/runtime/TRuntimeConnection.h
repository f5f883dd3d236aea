// A design store connection that lives for one call of the host side: opened
// under a name of its own, so that it never disturbs the library's or the
// host's connections, and closed when it goes out of scope.
#pragma once

#include <QSqlDatabase>
#include <QString>

class TRuntimeConnection
{
    Q_DISABLE_COPY_MOVE(TRuntimeConnection)

public:
    // A blank connectionString is composed from "FormDesign.INI" beside the
    // host executable, as GetDllForm composes it.
    explicit TRuntimeConnection(const QString& connectionString);
    ~TRuntimeConnection();

    // Empty when the connection is open to a store at this release's version
    // (checked once, as it opens), otherwise why not (no password in it); of
    // a store of another version, in the user's language.
    QString error() const { return FError; }
    QSqlDatabase db() const;

private:
    QString FName;
    QString FError;
};
