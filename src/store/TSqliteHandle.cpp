#include "TSqliteHandle.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace {

int refuseMovedFile(void* context)
{
    int moved = 0;
    if (sqlite3_file_control(static_cast<sqlite3*>(context), "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK)
        return 0;
    return moved ? 1 : 0;
}

} // namespace

sqlite3* SqliteHandle(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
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
