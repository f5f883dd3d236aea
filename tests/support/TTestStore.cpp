#include "TTestStore.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTest>
#include <QUuid>

namespace {

QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db);
    if (!query.prepare(sql))
        qFatal("prepare failed: %s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        qFatal("exec failed: %s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    return query;
}

} // namespace

TTestStore::TTestStore()
    : FPath(FDir.filePath(QStringLiteral("store.sqlite")))
    , FConnectionName(QStringLiteral("TTestStore-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnectionName);
    db.setDatabaseName(FPath);
    if (!db.open())
        qFatal("cannot create the test store: %s", qPrintable(db.lastError().text()));

    QFile schema(sourceDir() + QStringLiteral("/sql/sqlite/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(schema.fileName()));
    QString text = QString::fromUtf8(schema.readAll());
    QStringList statements;
    for (const QString& line : text.split(u'\n'))
        if (!line.trimmed().startsWith(QStringLiteral("--")))
            statements << line;
    for (const QString& statement : statements.join(u'\n').split(u';'))
        if (!statement.trimmed().isEmpty())
            run(db, statement, {});
}

TTestStore::~TTestStore()
{
    {
        QSqlDatabase db = QSqlDatabase::database(FConnectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(FConnectionName);
}

QString TTestStore::connectionString() const
{
    return QStringLiteral("Provider=SQLite;Data Source=") + FPath;
}

QSqlDatabase TTestStore::db() const
{
    return QSqlDatabase::database(FConnectionName);
}

void TTestStore::exec(const QString& sql, const QVariantList& values)
{
    run(db(), sql, values);
}

QVariant TTestStore::scalar(const QString& sql, const QVariantList& values)
{
    QSqlQuery query = run(db(), sql, values);
    return query.next() ? query.value(0) : QVariant();
}

QList<QVariantList> TTestStore::rows(const QString& sql, const QVariantList& values)
{
    QSqlQuery query = run(db(), sql, values);
    QList<QVariantList> result;
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        result << row;
    }
    return result;
}

void TTestStore::insert(const QString& table, const QVariantMap& columns)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    exec(QStringLiteral("insert into %1 (%2) values (%3)")
             .arg(table, columns.keys().join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
         columns.values());
}

void TTestStore::addControl(const QVariantMap& columns)
{
    insert(QStringLiteral("SD_FormControl_Design_sub"), columns);
}

QVariantMap TTestStore::controlRow(const QString& designCode, const QString& name, const QString& controlClass,
                                   const QVariantMap& more)
{
    QVariantMap row{{QStringLiteral("designCode"), designCode},
                    {QStringLiteral("controlName"), name},
                    {QStringLiteral("controlClass"), controlClass},
                    {QStringLiteral("controlLeft"), 30},
                    {QStringLiteral("controlTop"), 40},
                    {QStringLiteral("controlWidth"), 120},
                    {QStringLiteral("controlHeight"), 24},
                    {QStringLiteral("Visible"), 1}};
    row.insert(more);
    return row;
}

QString TTestStore::sourceDir()
{
    return QStringLiteral(VELLMARK_SOURCE_DIR);
}
