#include "TConnectionString.h"

namespace {

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

bool isBlank(QChar c)
{
    return c.isSpace();
}

// Reads the value that starts at from (just after the '='), leaving next at the
// first character of the following pair. A quoted value runs to its closing
// quote; text after that quote other than blanks makes the whole value literal,
// as does a quote that is never closed.
QString readValue(const QString& text, qsizetype from, qsizetype& next)
{
    const qsizetype size = text.size();
    qsizetype start = from;
    while (start < size && isBlank(text.at(start)) && text.at(start) != u';')
        ++start;
    if (start >= size || !isQuote(text.at(start))) {
        qsizetype end = text.indexOf(u';', from);
        if (end < 0)
            end = size;
        next = end + 1;
        return text.mid(from, end - from).trimmed();
    }

    const QChar quote = text.at(start);
    QString inner;
    qsizetype i = start + 1;
    for (;;) {
        if (i >= size) { // never closed
            next = size;
            return text.mid(from).trimmed();
        }
        const QChar c = text.at(i);
        if (c == quote) {
            if (i + 1 < size && text.at(i + 1) == quote) {
                inner += quote;
                i += 2;
                continue;
            }
            break;
        }
        inner += c;
        ++i;
    }
    qsizetype end = text.indexOf(u';', i + 1);
    if (end < 0)
        end = size;
    next = end + 1;
    for (qsizetype k = i + 1; k < end; ++k)
        if (!isBlank(text.at(k)))
            return text.mid(from, end - from).trimmed();
    return inner;
}

bool needsQuotes(const QString& value)
{
    if (value.isEmpty())
        return false;
    if (isBlank(value.front()) || isBlank(value.back()))
        return true;
    for (const QChar c : value)
        if (c == u';' || c == u'=' || isQuote(c) || c == u'{' || c == u'}')
            return true;
    return false;
}

} // namespace

TConnectionString TConnectionString::parse(const QString& text)
{
    TConnectionString result;
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        qsizetype eq = i;
        while (eq < size && text.at(eq) != u'=' && text.at(eq) != u';')
            ++eq;
        if (eq >= size)
            break;
        if (text.at(eq) == u';') { // a pair without '=' means nothing
            i = eq + 1;
            continue;
        }
        const QString key = text.mid(i, eq - i).trimmed().toLower();
        qsizetype next = size;
        const QString value = readValue(text, eq + 1, next);
        if (!key.isEmpty())
            result.FValues.insert(key, value);
        i = next;
    }
    return result;
}

QString TConnectionString::pair(const QString& key, const QString& value)
{
    if (!needsQuotes(value))
        return key + u'=' + value;
    // Double quotes unless the value has them and no single ones; the chosen
    // quote is doubled inside.
    const QChar quote = value.contains(u'"') && !value.contains(u'\'') ? QChar(u'\'') : QChar(u'"');
    QString quoted = value;
    quoted.replace(quote, QString(2, quote));
    return key + u'=' + quote + quoted + quote;
}

QString TConnectionString::value(const QString& key) const
{
    return FValues.value(key.toLower());
}

bool TConnectionString::contains(const QString& key) const
{
    return FValues.contains(key.toLower());
}

TBackend TConnectionString::backend() const
{
    const QString provider = value(QStringLiteral("Provider")).trimmed().toUpper();
    if (provider == u"SQLOLEDB" || provider == u"SQLOLEDB.1" || provider == u"MSOLEDBSQL" || provider == u"SQLNCLI11")
        return TBackend::SqlServer;
    if (provider == u"SQLITE")
        return TBackend::Sqlite;
    if (provider == u"POSTGRESQL")
        return TBackend::PostgreSql;
    if (provider == u"ODBC" || provider == u"MSDASQL")
        return TBackend::Odbc;
    return TBackend::Unknown;
}
