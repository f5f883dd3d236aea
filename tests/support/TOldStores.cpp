/*
 * Turns a newly created test store into one of three older shapes with plain SQL. The host shapes
 * start from an empty database and get their tables here, while the first release starts from the
 * current schema and has tables and columns taken away. The store must therefore be constructed
 * with the content that startingContent() gives for the same TOldStore value that make() gets
 * later. Both ways end in fill(), which adds the rows.
 */
#include "TOldStores.h"

namespace {

// The host application's tables, in the types of the backend.
void createHostTables(TTestStore& store, bool controlIds)
{
    const bool sqlite = store.backend() == TTestBackend::Sqlite;
    const QString text = sqlite ? QStringLiteral("TEXT") : QStringLiteral("VARCHAR(200)");
    // On SQLite the key columns compare without regard to case. The server's VARCHAR columns get
    // no such collation.
    const QString key = sqlite ? QStringLiteral("TEXT NOT NULL COLLATE NOCASE") : QStringLiteral("VARCHAR(100) NOT NULL");
    const QString serial = sqlite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT") : QStringLiteral("SERIAL PRIMARY KEY");
    store.exec(QStringLiteral("CREATE TABLE SD_FormControl_Design (designCode %1 PRIMARY KEY, ParentHeight INTEGER, "
                              "Createman %2, CreateTime %2, editman %2, editTime %2)")
                   .arg(key, text));
    // The optional id definition brings its own trailing comma, so an empty string in place of %3
    // still leaves a valid column list.
    store.exec(QStringLiteral("CREATE TABLE SD_FormControl_Design_sub (%3designCode %1, controlName %1, "
                              "controlClass %2, controlLeft INTEGER, controlTop INTEGER, controlWidth INTEGER, "
                              "controlHeight INTEGER, Visible INTEGER, Caption %2, tabOrder INTEGER)")
                   .arg(key, text, controlIds ? QStringLiteral("id %1, ").arg(serial) : QString()));
    store.exec(QStringLiteral("CREATE TABLE SD_FormGrid_Main (designCode %1 PRIMARY KEY, gridName %2, "
                              "newProcedureName %2, ProcedureParam %2, GridType %2)")
                   .arg(key, text));
    // Nothing here makes designCode and ColumnName unique together, which is what lets fill() add
    // the same grid column twice.
    store.exec(QStringLiteral("CREATE TABLE SD_FormGrid_Design (id %3, formId INTEGER, designCode %1, ColumnName %2, "
                              "fieldName %2, caption %2, oldCaption %2, IsOrder INTEGER, valid INTEGER, "
                              "ColumnOrder INTEGER)")
                   .arg(key, sqlite ? QStringLiteral("TEXT COLLATE NOCASE") : text, serial));
}

// Today's schema without what this release added.
void dropThisRelease(TTestStore& store)
{
    for (const char* table : {"SD_Store_Version", "SD_Design_Change", "SD_Design_Revision"})
        store.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
    for (const char* column : {"editman", "editTime"})
        store.exec(QStringLiteral("ALTER TABLE SD_FormGrid_Main DROP COLUMN %1").arg(QLatin1String(column)));
}

void fill(TTestStore& store, bool duplicates)
{
    const QString control = QStringLiteral("insert into SD_FormControl_Design_sub (designCode, controlName, "
                                           "controlClass, Caption) values (?, ?, ?, ?)");
    store.exec(control, {QStringLiteral("SO_ORDER_EDIT"), QStringLiteral("edtCustomer"), QStringLiteral("TcxTextEdit"),
                         QStringLiteral("客户 \"A\"\n")});
    // An invalid QVariant is bound as NULL, so this control has no caption at all rather than an
    // empty one.
    store.exec(control, {QStringLiteral("SO_ORDER_EDIT"), QStringLiteral("edtQty"), QStringLiteral("TcxSpinEdit"),
                         QVariant()});
    const QString grid = QStringLiteral("insert into SD_FormGrid_Design (designCode, ColumnName, caption) values (?, ?, ?)");
    // No id is given, so the host tables number the rows as they are inserted: Qty gets 1 and
    // Price 2. The duplicates have to come after them to count as newer.
    store.exec(grid, {QStringLiteral("SO_ORDER_GRID"), QStringLiteral("Qty"), QStringLiteral("数量")});
    store.exec(grid, {QStringLiteral("SO_ORDER_GRID"), QStringLiteral("Price"), QStringLiteral("单价")});
    if (duplicates) {
        store.exec(grid, {QStringLiteral("SO_ORDER_GRID"), QStringLiteral("Qty"), QStringLiteral("数量（新）")});
        store.exec(grid, {QStringLiteral("SO_ORDER_GRID"), QStringLiteral("Price"), QStringLiteral("单价（新）")});
    }
}

} // namespace

namespace TOldStores {

TTestStore::TContent startingContent(TOldStore old)
{
    return old == TOldStore::FirstRelease ? TTestStore::TContent::Schema : TTestStore::TContent::Empty;
}

void make(TTestStore& store, TOldStore old)
{
    const bool host = old != TOldStore::FirstRelease;
    if (host)
        createHostTables(store, old == TOldStore::HostWithId);
    else
        dropThisRelease(store);
    fill(store, host);
}

} // namespace TOldStores
