// A fresh SQLite design store for one test, built from sql/sqlite/schema.sql.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>

class TTestStore
{
public:
    TTestStore();
    ~TTestStore();
    Q_DISABLE_COPY_MOVE(TTestStore)

    // "Provider=SQLite;Data Source=<absolute path>"
    QString connectionString() const;
    QString path() const { return FPath; }

    // Runs one statement with bound values; fails the test on an error.
    void exec(const QString& sql, const QVariantList& values = {});
    // The first column of the first row, or an invalid QVariant when there is none.
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    // Every row as a list of its values.
    QList<QVariantList> rows(const QString& sql, const QVariantList& values = {});

    // Inserts one control row; columns not given stay null.
    void addControl(const QVariantMap& columns);
    // A visible control row at 30,40, 120 x 24; more adds or replaces columns.
    static QVariantMap controlRow(const QString& designCode, const QString& name, const QString& controlClass,
                                  const QVariantMap& more = {});
    void insert(const QString& table, const QVariantMap& columns);

    QSqlDatabase db() const;

    static QString sourceDir();

private:
    QTemporaryDir FDir;
    QString FPath;
    QString FConnectionName;
};
