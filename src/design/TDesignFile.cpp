/*
 * Turns stored designs into one JSON document and back, both ways guided by the table descriptions
 * in TDesignTable::all(). A table with a single row per design becomes an object or null under its
 * section name; the other tables become lists of row objects. Parsing works from the outside in:
 * the header, then each design, its sections, and their rows through rowFromJson, which checks
 * columns and keys. The first problem ends the parse with an empty design list and a text, so a
 * caller looks at the error before it uses the designs.
 */
#include "TDesignFile.h"

#include "store/TDesignValue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

// QJsonObject keeps its keys sorted, so the written order does not depend on the order in which
// the columns were read.
QJsonObject rowJson(const TDesignRow& row)
{
    QJsonObject object;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        object.insert(it.key(), TDesignValue::toJson(it.value()));
    return object;
}

// Fills row and returns an empty text, or returns why the row is refused. On a refusal row may
// already hold the columns that came before the bad one, so the caller must drop it.
QString rowFromJson(const QJsonValue& json, const TDesignTable& table, const QStringList& known, TDesignRow& row)
{
    if (!json.isObject())
        return QStringLiteral("a row of %1 is not an object").arg(table.section);
    const QJsonObject object = json.toObject();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!known.contains(it.key()))
            return QStringLiteral("%1 has no column %2").arg(table.table, it.key());
        if (it.value().isArray() || it.value().isObject())
            return QStringLiteral("the value of %1.%2 is not a single value").arg(table.table, it.key());
        // A JSON null still enters the row, as an invalid QVariant. A column set to null thus
        // differs from one left out: for a row the store already has, an import compares the first
        // and leaves the second alone.
        row.insert(it.key(), it.value().isNull() ? QVariant() : TDesignValue::fromJson(it.value()));
    }
    // The key must be a non-empty JSON string. A number such as 5 is refused, as isString() does
    // not convert.
    if (!table.single() && (!object.value(table.keyColumn).isString() || object.value(table.keyColumn).toString().isEmpty()))
        return QStringLiteral("a row of %1 has no %2").arg(table.section, table.keyColumn);
    return {};
}

} // namespace

namespace TDesignFile {

QByteArray write(const QList<TStoredDesign>& designs)
{
    QJsonArray array;
    for (const TStoredDesign& design : designs) {
        QJsonObject object{{QStringLiteral("designCode"), design.designCode}, {QStringLiteral("kind"), design.kind}};
        for (const TDesignTable& table : TDesignTable::all()) {
            if (table.kind != design.kind)
                continue;
            const QList<TDesignRow> rows = design.rowsOf(table.table);
            if (table.single()) {
                // A design without this row still gets its section, as null, which parse() reads
                // back as no row.
                object.insert(table.section, rows.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(rowJson(rows.first())));
                continue;
            }
            QJsonArray section;
            for (const TDesignRow& row : rows)
                section << rowJson(row);
            object.insert(table.section, section);
        }
        array << object;
    }
    const QJsonObject document{{QStringLiteral("format"), Format},
                               {QStringLiteral("formatVersion"), FormatVersion},
                               {QStringLiteral("designs"), array}};
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

TParsed parse(const QByteArray& bytes, const std::function<QStringList(const QString&)>& columnsOf)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return {{}, QStringLiteral("the file is not valid JSON (%1 at byte %2)").arg(error.errorString()).arg(error.offset)};
    // For a document whose root is an array, object() gives an empty object, which then fails the
    // format check.
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")).toString() != Format)
        return {{}, QStringLiteral("the file is not a Vellmark design file (format \"%1\")")
                        .arg(root.value(QStringLiteral("format")).toString())};
    // toInt() gives 0 for a missing or non-numeric value, so the text "1" is refused just as the
    // number 2 is.
    if (root.value(QStringLiteral("formatVersion")).toInt() != FormatVersion)
        return {{}, QStringLiteral("the file is of format version %1; this tool reads version %2")
                        .arg(root.value(QStringLiteral("formatVersion")).toVariant().toString())
                        .arg(FormatVersion)};
    if (!root.value(QStringLiteral("designs")).isArray())
        return {{}, QStringLiteral("the file holds no list of designs")};

    TParsed parsed;
    QSet<QString> seen;
    for (const QJsonValue& value : root.value(QStringLiteral("designs")).toArray()) {
        // An entry that is not an object becomes an empty one here and is refused below for its
        // missing designCode.
        const QJsonObject object = value.toObject();
        TStoredDesign design;
        design.designCode = object.value(QStringLiteral("designCode")).toString();
        design.kind = object.value(QStringLiteral("kind")).toString();
        if (design.designCode.isEmpty())
            return {{}, QStringLiteral("a design of the file has no designCode")};
        bool kindKnown = false;
        for (const TDesignTable& table : TDesignTable::all())
            kindKnown = kindKnown || table.kind == design.kind;
        if (!kindKnown)
            return {{}, QStringLiteral("design %1 is of unknown kind \"%2\"").arg(design.designCode, design.kind)};
        // The kind is part of the id, so one code may appear once per kind, while Ab and AB of the
        // same kind count as twice.
        if (const QString id = design.kind + u' ' + design.designCode.toCaseFolded(); seen.contains(id))
            return {{}, QStringLiteral("design %1 is in the file twice").arg(design.designCode)};
        else
            seen << id;
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            if (it.key() == u"designCode" || it.key() == u"kind")
                continue;
            const TDesignTable* table = TDesignTable::find(design.kind, it.key());
            if (!table)
                return {{}, QStringLiteral("design %1 has an unknown section \"%2\"").arg(design.designCode, it.key())};
            const QStringList known = columnsOf(table->table);
            QList<TDesignRow> rows;
            // Null is accepted for a single-row table only; in a list section it fails the
            // isArray() check.
            if (table->single() && !it.value().isNull()) {
                TDesignRow row;
                if (QString problem = rowFromJson(it.value(), *table, known, row); !problem.isEmpty())
                    return {{}, QStringLiteral("design %1: %2").arg(design.designCode, problem)};
                rows << row;
            } else if (!table->single()) {
                if (!it.value().isArray())
                    return {{}, QStringLiteral("design %1: %2 is not a list").arg(design.designCode, it.key())};
                QSet<QString> keys;
                for (const QJsonValue& rowValue : it.value().toArray()) {
                    TDesignRow row;
                    if (QString problem = rowFromJson(rowValue, *table, known, row); !problem.isEmpty())
                        return {{}, QStringLiteral("design %1: %2").arg(design.designCode, problem)};
                    // The import's comparison uses the same keyOf, so two rows of a parsed file
                    // cannot both match one stored row.
                    const QString key = TDesignSet::keyOf(*table, row);
                    if (keys.contains(key))
                        return {{}, QStringLiteral("design %1 has the %2 %3 twice")
                                        .arg(design.designCode, table->rowNoun, row.value(table->keyColumn).toString())};
                    keys << key;
                    rows << row;
                }
            }
            // An empty list or a null section leaves no entry, so it ends up the same as a section
            // missing from the file.
            if (!rows.isEmpty())
                design.rows.insert(table->table, rows);
        }
        parsed.designs << design;
    }
    return parsed;
}

} // namespace TDesignFile
