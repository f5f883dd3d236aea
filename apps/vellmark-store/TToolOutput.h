// What a command of the store tool says: lines for people on standard output,
// or one JSON document with --json; failures as one line on standard error.
#pragma once

#include <QJsonObject>
#include <QString>

class TToolOutput
{
public:
    explicit TToolOutput(bool json) : FJson(json) {}

    bool json() const { return FJson; }
    // A line for people; nothing with --json.
    void line(const QString& text) const;
    // The command's data for --json.
    void setValue(const QString& key, const QJsonValue& value) { FDocument.insert(key, value); }
    // Prints the JSON document, with --json.
    void finish() const;
    // Progress of a long command, on standard error when it is a terminal.
    static void progress(const QString& text);

private:
    bool FJson;
    QJsonObject FDocument;
};

// Exit codes of every command.
enum TExitCode : int { ExitSuccess = 0, ExitFailure = 1, ExitUsage = 2 };

// Prints "vellmark-store: reason" on standard error and returns code.
int fail(const QString& reason, int code = ExitFailure);
