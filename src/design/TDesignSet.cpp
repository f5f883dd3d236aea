/*
 * Describes which tables make up a design and reads designs from the store in a repeatable order.
 * The list in TDesignTable::all drives the rest: read queries its tables one by one, takes the
 * column names from the schema through columns, and gathers the rows into one TStoredDesign per
 * kind and design code. Once all tables are read, sortRows orders the rows of each table and
 * designBefore orders the designs, so the result does not hang on the order in which a backend
 * returns rows.
 */
#include "TDesignSet.h"

#include "store/TDesignHistory.h"
#include "store/TDesignValue.h"
#include "store/TDialect.h"
#include "store/TSchemaDefinition.h"
#include "store/TStoreReason.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

// The map yields its values in column order, so rows with the same columns give comparable texts.
// The separator keeps neighbours apart: "ab", "c" and "a", "bc" would otherwise join to the same
// text.
QString rowText(const TDesignRow& row)
{
    QStringList values;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        values << TDesignValue::toText(it.value());
    return values.join(u'\x1f');
}

// Compares the codes without case, then by exact spelling, so that codes differing only in case
// still have a fixed order. The kind decides only between identical codes.
bool designBefore(const TStoredDesign& a, const TStoredDesign& b)
{
    if (const int code = a.designCode.compare(b.designCode, Qt::CaseInsensitive); code != 0)
        return code < 0;
    if (a.designCode != b.designCode)
        return a.designCode < b.designCode;
    return a.kind == TDesignHistory::FormKind && b.kind != TDesignHistory::FormKind;
}

} // namespace

// Built once, at the first call, and never changed, so pointers to its entries may be kept. An
// empty key column marks a table with one row per design.
const QList<TDesignTable>& TDesignTable::all()
{
    static const QList<TDesignTable> tables{
        {QStringLiteral("SD_FormControl_Design"), TDesignHistory::FormKind, QStringLiteral("header"), {},
         QStringLiteral("header")},
        {QStringLiteral("SD_FormControl_Design_sub"), TDesignHistory::FormKind, QStringLiteral("controls"),
         QStringLiteral("controlName"), QStringLiteral("control")},
        {QStringLiteral("SD_FormControl_Default"), TDesignHistory::FormKind, QStringLiteral("defaults"),
         QStringLiteral("controlName"), QStringLiteral("default")},
        {QStringLiteral("SD_FormGrid_Main"), TDesignHistory::GridKind, QStringLiteral("main"), {},
         QStringLiteral("main row")},
        {QStringLiteral("SD_FormGrid_Design"), TDesignHistory::GridKind, QStringLiteral("columns"),
         QStringLiteral("ColumnName"), QStringLiteral("column")},
    };
    return tables;
}

// Kind and section have to match exactly, case included; null when no table fits.
const TDesignTable* TDesignTable::find(const QString& kind, const QString& section)
{
    for (const TDesignTable& table : all())
        if (table.kind == kind && table.section == section)
            return &table;
    return nullptr;
}

namespace TDesignSet {

// The names come in schema order, and readers rely on that order to match values to columns by
// position. A table that the schema does not know gives an empty list.
QStringList columns(const QSqlDatabase& db, const QString& table)
{
    QStringList names;
    if (const TSchemaTable* schema = TSchemaDefinition::current(TDialect::forDatabase(db).kind()).table(table))
        for (const TSchemaColumn& column : schema->columns)
            if (column.name.compare(QStringLiteral("id"), Qt::CaseInsensitive) != 0
                && column.name.compare(QStringLiteral("designCode"), Qt::CaseInsensitive) != 0)
                names << column.name;
    return names;
}

// Folded, so that "edName" and "EDNAME" give the same key.
QString keyOf(const TDesignTable& table, const TDesignRow& row)
{
    return table.single() ? QString() : row.value(table.keyColumn).toString().toCaseFolded();
}

void sortRows(const TDesignTable& table, QList<TDesignRow>& rows)
{
    // Ignoring case first keeps "btnOk" and "BTNOK" together; the exact comparison then puts
    // "BTNOK" first, as capitals have the lower code. Equal keys fall back to the values, and the
    // stable sort leaves full ties in the order they were read.
    std::stable_sort(rows.begin(), rows.end(), [&table](const TDesignRow& a, const TDesignRow& b) {
        const QString keyA = a.value(table.keyColumn).toString();
        const QString keyB = b.value(table.keyColumn).toString();
        if (const int key = keyA.compare(keyB, Qt::CaseInsensitive); key != 0)
            return key < 0;
        if (keyA != keyB)
            return keyA < keyB;
        return rowText(a) < rowText(b);
    });
}

TRead read(const QSqlDatabase& db, const QStringList& designCodes)
{
    TRead result;
    QMap<QString, TStoredDesign> designs; // by kind and folded code
    for (const TDesignTable& table : TDesignTable::all()) {
        const QStringList names = columns(db, table.table);
        // The design code is column 0 of the result, which is why the values of names are read
        // from i + 1 below.
        QString sql = QStringLiteral("select designCode, %1 from %2").arg(names.join(QStringLiteral(", ")), table.table);
        QVariantList values;
        if (!designCodes.isEmpty()) {
            QStringList marks;
            for (const QString& code : designCodes) {
                marks << QStringLiteral("?");
                values << code;
            }
            sql += QStringLiteral(" where designCode in (%1)").arg(marks.join(QStringLiteral(", ")));
        }
        // The order the rows were written in, for rows that tie on every value.
        const TSchemaTable* schema = TSchemaDefinition::current(TDialect::forDatabase(db).kind()).table(table.table);
        if (schema && std::any_of(schema->columns.cbegin(), schema->columns.cend(),
                                  [](const TSchemaColumn& column) { return column.name == u"id"; }))
            sql += QStringLiteral(" order by id");
        QSqlQuery query(db);
        query.setForwardOnly(true);
        bool ok = query.prepare(sql);
        for (const QVariant& value : std::as_const(values))
            query.addBindValue(value);
        // Designs are moved into the result only after the last table, so a failure returns the
        // error with an empty list and not with half-read designs.
        if (!ok || !query.exec()) {
            result.error =
                StoreReason(query.lastError(), query.driver() ? query.driver()->dbmsType() : QSqlDriver::UnknownDbms);
            return result;
        }
        while (query.next()) {
            const QString code = query.value(0).toString();
            // The kind is part of the key, so a form and a grid with the same code stay two
            // designs, while spellings of a code that differ only in case meet in one.
            TStoredDesign& design = designs[table.kind + u'\x1f' + code.toCaseFolded()];
            // The header names the design as it was written; otherwise the first row.
            if (design.designCode.isEmpty() || table.single())
                design.designCode = code;
            design.kind = table.kind;
            TDesignRow row;
            for (qsizetype i = 0; i < names.size(); ++i)
                row.insert(names.at(i), query.value(int(i) + 1));
            design.rows[table.table] << row;
        }
    }
    for (TStoredDesign& design : designs) {
        // Tested first because the index operator would add an empty list for a table without
        // rows.
        for (const TDesignTable& table : TDesignTable::all())
            if (design.rows.contains(table.table))
                sortRows(table, design.rows[table.table]);
        result.designs << design;
    }
    // The map ran by kind first, so forms and grids have to be merged by code here.
    std::sort(result.designs.begin(), result.designs.end(), designBefore);
    return result;
}

} // namespace TDesignSet
