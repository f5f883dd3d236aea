// The store a command works on: the connection string of --connection, or of
// VELLMARK_CONNECTION, parsed as GetDllForm parses it, with the password of
// VELLMARK_DB_PASSWORD when the string has none.
#pragma once

#include <QSqlDatabase>
#include <QString>

class QCommandLineParser;

class TToolConnection
{
    Q_DISABLE_COPY_MOVE(TToolConnection)

public:
    TToolConnection();
    ~TToolConnection();

    struct TOpening
    {
        QString error;
        bool usage = false; // no connection string at all
    };
    // An SQLite file named relatively is taken from the working folder. With
    // createFile, a missing SQLite file is created empty (for init).
    TOpening open(const QString& connectionOption, bool createFile);

    QSqlDatabase db() const;

private:
    QString FName;
};

// Opens the store of the command line's --connection into connection; with
// requireCurrent, a store of another version is refused, naming
// vellmark-store upgrade. On failure says why and sets code.
bool openToolStore(const QCommandLineParser& parser, TToolConnection& connection, bool createFile, bool requireCurrent,
                   int& code);

// The user a revision names: --user, or the system user.
QString toolUser(const QCommandLineParser& parser);
