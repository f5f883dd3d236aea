// OLE DB style connection strings ("Key=Value;" pairs) and the backend they name.
#pragma once

#include <QMap>
#include <QString>

enum class TBackend { Unknown, SqlServer, Sqlite, PostgreSql };

class TConnectionString
{
public:
    static TConnectionString parse(const QString& text);

    // Keys are matched without regard to case; a missing key reads as empty.
    QString value(const QString& key) const;
    bool contains(const QString& key) const;
    TBackend backend() const;

private:
    QMap<QString, QString> FValues; // keys lower-cased
};
