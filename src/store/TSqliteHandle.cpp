/*
 * Gets SQLite's own connection out of Qt's driver and hooks its commits: the hook asks SQLite
 * whether the opened file has moved, and a nonzero answer turns the commit into a rollback.
 */
#include "TSqliteHandle.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace {

int refuseMovedFile(void* context)
{
    return StoreFileMoved(static_cast<sqlite3*>(context)) ? 1 : 0;
}

} // namespace

sqlite3* SqliteHandle(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // The name is compared first because the cast below reinterprets the variant's bytes.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

void GuardStoreFile(sqlite3* db)
{
    if (!db)
        return;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_commit_hook(db, refuseMovedFile, db);
}

bool StoreFileMoved(sqlite3* db)
{
    int moved = 0;
    return db && sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}
