#include "TConnectionString.h"

namespace {

// Splits at ';' outside quotes; a value may be quoted with " or ', a doubled
// quote inside standing for one.
QStringList splitPairs(const QString& text)
{
    QStringList pairs;
    QString current;
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote) {
                if (i + 1 < text.size() && text.at(i + 1) == quote) {
                    current += c;
                    ++i;
                    continue;
                }
                quote = QChar();
            }
            current += c;
        } else if (c == u';') {
            pairs << current;
            current.clear();
        } else {
            if ((c == u'"' || c == u'\'') && current.section(u'=', 1).trimmed().isEmpty() && current.contains(u'='))
                quote = c;
            current += c;
        }
    }
    pairs << current;
    return pairs;
}

QString unquote(const QString& value)
{
    if (value.size() >= 2) {
        const QChar q = value.front();
        if ((q == u'"' || q == u'\'') && value.back() == q) {
            QString inner = value.mid(1, value.size() - 2);
            inner.replace(QString(2, q), QString(q));
            return inner;
        }
    }
    return value;
}

} // namespace

TConnectionString TConnectionString::parse(const QString& text)
{
    TConnectionString result;
    for (const QString& pair : splitPairs(text)) {
        const qsizetype eq = pair.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString key = pair.left(eq).trimmed().toLower();
        if (!key.isEmpty())
            result.FValues.insert(key, unquote(pair.mid(eq + 1).trimmed()));
    }
    return result;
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
    return TBackend::Unknown;
}
