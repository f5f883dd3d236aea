// Comparing a store with this release's schema, bringing an older or damaged
// store up to it in one transaction, and creating the schema in an empty
// store. Only the store tool calls these: the library never changes a schema.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QSqlDatabase;

struct TUpgradeStatement
{
    QString sql;
    QVariantList values;
};

struct TUpgradeStep
{
    QString description;
    QList<TUpgradeStatement> statements;
};

// Rows that share the key of a unique index the store lacks.
struct TDuplicateGroup
{
    QString table;
    QString index;
    QStringList key;       // "column=value" for each column of the index
    int rows = 0;
    qint64 newestId = 0;
    QList<qint64> olderIds; // what --keep-newest removes
};

struct TStorePlan
{
    QString error;      // the store could not be read
    int version = -1;   // TStoreVersion
    QStringList problems; // what is missing or damaged, one line each
    QStringList blockers; // why the upgrade cannot go ahead
    QList<TDuplicateGroup> duplicates;
    QList<TUpgradeStep> steps;

    bool canUpgrade() const { return error.isEmpty() && blockers.isEmpty(); }
};

struct TUpgradeOptions
{
    // Resolve duplicates that block a unique key by keeping the row with the
    // greatest id of each and removing the others.
    bool keepNewest = false;
};

namespace TStoreUpgrade {

// What the store holds against the current schema and the steps that bring
// it there. Changes nothing.
TStorePlan plan(const QSqlDatabase& db, const TUpgradeOptions& options = {});

// Plans and runs the steps in one transaction: all of them or none. The plan
// holds what was done, or in error (or blockers) why nothing was.
TStorePlan upgrade(const QSqlDatabase& db, const TUpgradeOptions& options = {});

// Creates the current schema in a store without any of its tables, in one
// transaction. Empty on success, otherwise the reason.
[[nodiscard]] QString init(const QSqlDatabase& db);

} // namespace TStoreUpgrade
