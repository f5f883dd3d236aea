// The SQLite connection under a QSQLITE database, for what Qt does not offer:
// refusing writes to a file that is no longer the opened one, extended result
// codes, and the guards of a statement the user typed.
#pragma once

struct sqlite3;
class QSqlDatabase;

// The open SQLite connection of db, or null for other drivers.
sqlite3* SqliteHandle(const QSqlDatabase& db);

// Every write transaction of db checks at its commit that the path still
// names the file that was opened (not deleted, renamed away or replaced), and
// is rolled back otherwise. Result codes become extended ones, so that such a
// refusal can be told from others.
void GuardStoreFile(sqlite3* db);

// Whether the path db opened no longer names the file it has open (deleted,
// renamed away or replaced since). False for a null db.
bool StoreFileMoved(sqlite3* db);
