/*
 * Keeps standard output to one form: with --json, line() is silent and finish() prints the
 * gathered document; otherwise line() writes at once and finish() only flushes. progress() and
 * fail() use standard error in both modes.
 */
#include "TToolOutput.h"

#include <QJsonDocument>

#include <cstdio>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

bool stderrIsTerminal()
{
#ifdef Q_OS_WIN
    return _isatty(_fileno(stderr));
#else
    return isatty(fileno(stderr));
#endif
}

void write(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

} // namespace

void TToolOutput::line(const QString& text) const
{
    if (!FJson)
        write(stdout, text + u'\n');
}

void TToolOutput::finish() const
{
    if (FJson)
        write(stdout, QString::fromUtf8(QJsonDocument(FDocument).toJson(QJsonDocument::Indented)));
    std::fflush(stdout);
}

void TToolOutput::progress(const QString& text)
{
    // Returns to the line's start and erases it, so each text replaces the last and an empty one
    // clears it.
    if (stderrIsTerminal())
        write(stderr, QStringLiteral("\r\033[K") + text);
}

int fail(const QString& reason, int code)
{
    // Line breaks become "; ", which keeps the failure on one line.
    write(stderr, QStringLiteral("vellmark-store: ") + QString(reason).replace(u'\n', QStringLiteral("; ")) + u'\n');
    return code;
}
