// The commands of the store tool: each with its options and what it does.
#pragma once

#include "TToolOutput.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>

#include <functional>

struct TToolCommand
{
    QString name;
    QString summary;
    QList<QCommandLineOption> options;
    // Returns the exit code; the parser holds the command's options and the
    // common ones (--connection, --json).
    std::function<int(const QCommandLineParser&, TToolOutput&)> run;
};

// Options every command takes.
namespace TToolOption {
inline const QString Connection = QStringLiteral("connection");
inline const QString Json = QStringLiteral("json");
// The user a revision names, for the commands that write one.
inline const QString User = QStringLiteral("user");
} // namespace TToolOption

// The commands of the design store's schema: init, check, upgrade.
QList<TToolCommand> schemaCommands();
// The commands that move designs: list, export, import.
QList<TToolCommand> designCommands();
// The commands of the history: history, revert, prune.
QList<TToolCommand> revisionCommands();
