// OLE DB style connection strings ("Key=Value;" pairs) and the backend they name.
#pragma once

#include <QMap>
#include <QString>

// Odbc is the general ODBC route: the driver named by Driver=, the dialect
// taken from the database the driver reports.
enum class TBackend { Unknown, SqlServer, Sqlite, PostgreSql, Odbc };

class TConnectionString
{
public:
    // One pass over the text: a value may be quoted with " or ', a doubled
    // quote inside standing for one; an unquoted value ends at the next ';'.
    static TConnectionString parse(const QString& text);

    // "Key=Value", the value quoted when it has characters that would end or
    // change it, so that parse gives the value back exactly.
    static QString pair(const QString& key, const QString& value);

    // Keys are matched without regard to case; a missing key reads as empty.
    QString value(const QString& key) const;
    bool contains(const QString& key) const;
    TBackend backend() const;

private:
    QMap<QString, QString> FValues; // keys lower-cased
};
