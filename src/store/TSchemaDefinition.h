// A schema file read as data: its tables with their columns, its indexes, and
// every statement in order, so that a store can be compared with it and
// brought up to it.
#pragma once

#include "TDialect.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TSchemaColumn
{
    QString name;
    // The column's type and collation as ALTER TABLE ... ADD takes them.
    QString addDefinition;
    bool required = false;   // NOT NULL: no existing row has a value for it
    bool primaryKey = false;
};

struct TSchemaTable
{
    QString name;
    QList<TSchemaColumn> columns;
    QString createSql;
};

struct TSchemaIndex
{
    QString name;
    QString table;
    QStringList columns;
    bool unique = false;
    QString createSql;
};

// A statement that creates an object other than a table or an index (the
// collation of the PostgreSQL store), with the object's name.
struct TSchemaObject
{
    QString name;
    QString createSql;
};

struct TSchemaDefinition
{
    QList<TSchemaObject> objects;
    QList<TSchemaTable> tables;
    QList<TSchemaIndex> indexes;
    // Every statement of the file in its order, comments dropped.
    QStringList statements;

    static TSchemaDefinition parse(const QString& schemaText);
    // The built-in schema file of the backend.
    static const TSchemaDefinition& current(TDialect::TKind kind);

    // Names compare without regard to case; nullptr when there is none.
    const TSchemaTable* table(const QString& name) const;
};
