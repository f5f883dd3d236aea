/*
 * Reads schema text with regular expressions instead of an SQL parser, so it depends on the layout
 * of the files: each column on its own line, its name first. parse() cuts the text into statements
 * and sorts each into tables, indexes or other objects, while columnOf() takes apart the lines of
 * a table's body. current() keeps one parsed definition per backend, and table() searches a
 * definition by name.
 */
#include "TSchemaDefinition.h"

#include "TSchemaFiles.h"

#include <QRegularExpression>

namespace {

// The statements of a schema file: comment lines dropped (a comment may hold
// a ';'), split at each ';'.
QStringList statementsOf(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(u'\n'))
        if (!line.trimmed().startsWith(QStringLiteral("--")))
            lines << line;
    QStringList statements;
    // The split knows no quotes, so a ';' may stand only at the end of a statement or in a comment
    // line.
    for (const QString& statement : lines.join(u'\n').split(u';'))
        if (!statement.trimmed().isEmpty())
            statements << statement.trimmed();
    return statements;
}

// Expects a trimmed line without its comma. "Name TEXT NOT NULL" gives the name Name, required set
// and the definition "TEXT"; "Id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT" keeps "INTEGER NOT
// NULL PRIMARY KEY".
TSchemaColumn columnOf(const QString& line)
{
    static const QRegularExpression notNull(QStringLiteral("\\s+NOT NULL\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression primaryKey(QStringLiteral("\\s+PRIMARY KEY\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression autoIncrement(QStringLiteral("\\s+AUTOINCREMENT\\b"),
                                                  QRegularExpression::CaseInsensitiveOption);
    TSchemaColumn column;
    const qsizetype space = line.indexOf(u' ');
    column.name = line.left(space);
    QString definition = line.mid(space).trimmed();
    // Both flags are read before anything is removed from the definition, or a required column
    // would look optional.
    column.required = notNull.match(definition).hasMatch();
    column.primaryKey = primaryKey.match(definition).hasMatch();
    // A key column added to a server table keeps its key: the server numbers
    // the rows there are. The embedded store cannot add one (see TStoreUpgrade).
    if (!column.primaryKey)
        definition.remove(notNull);
    definition.remove(autoIncrement);
    column.addDefinition = definition.simplified();
    return column;
}

} // namespace

TSchemaDefinition TSchemaDefinition::parse(const QString& schemaText)
{
    // The greedy body runs to the last parenthesis, so one inside a type, as in VARCHAR(50), does
    // not end it. The statement must end with that parenthesis; a table with options behind it
    // would be listed among the objects.
    static const QRegularExpression createTable(
        QStringLiteral("^CREATE TABLE (?:IF NOT EXISTS )?(\\w+)\\s*\\((.*)\\)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression createIndex(
        QStringLiteral("^CREATE (UNIQUE )?INDEX (?:IF NOT EXISTS )?(\\w+)\\s+ON\\s+(\\w+)\\s*\\(([^)]*)\\)"),
        QRegularExpression::CaseInsensitiveOption);
    // Matches tables and plain indexes too, so it is tried last. A statement that fits none of the
    // three patterns is kept in statements alone.
    static const QRegularExpression createObject(QStringLiteral("^CREATE \\w+ (?:IF NOT EXISTS )?(\\w+)"),
                                                 QRegularExpression::CaseInsensitiveOption);
    TSchemaDefinition schema;
    schema.statements = statementsOf(schemaText);
    for (const QString& statement : std::as_const(schema.statements)) {
        if (const QRegularExpressionMatch table = createTable.match(statement); table.hasMatch()) {
            TSchemaTable parsed{table.captured(1), {}, statement};
            // Splitting at line ends instead of commas keeps a type such as DECIMAL(10, 2) whole.
            for (QString line : table.captured(2).split(u'\n')) {
                line = line.trimmed();
                if (line.endsWith(u','))
                    line.chop(1);
                // A line that starts with PRIMARY KEY is a constraint of the table, not a column.
                // The columns it names do not get primaryKey set.
                if (!line.isEmpty() && !line.startsWith(QStringLiteral("PRIMARY KEY"), Qt::CaseInsensitive))
                    parsed.columns << columnOf(line);
            }
            schema.tables << parsed;
        } else if (const QRegularExpressionMatch index = createIndex.match(statement); index.hasMatch()) {
            QStringList columns;
            for (const QString& column : index.captured(4).split(u','))
                columns << column.trimmed();
            schema.indexes << TSchemaIndex{index.captured(2), index.captured(3), columns, index.hasCaptured(1),
                                           statement};
        } else if (const QRegularExpressionMatch object = createObject.match(statement); object.hasMatch()) {
            schema.objects << TSchemaObject{object.captured(1), statement};
        }
    }
    return schema;
}

const TSchemaDefinition& TSchemaDefinition::current(TDialect::TKind kind)
{
    // The first call parses all three schemas, whichever kind it asks for; later calls return
    // references to the same objects.
    static const TSchemaDefinition sqlite = parse(TSchemaFiles::schemaText(TDialect::TKind::Sqlite));
    static const TSchemaDefinition postgreSql = parse(TSchemaFiles::schemaText(TDialect::TKind::PostgreSql));
    static const TSchemaDefinition sqlServer = parse(TSchemaFiles::schemaText(TDialect::TKind::SqlServer));
    switch (kind) {
    case TDialect::TKind::Sqlite: return sqlite;
    case TDialect::TKind::PostgreSql: return postgreSql;
    case TDialect::TKind::SqlServer: break;
    }
    return sqlServer;
}

const TSchemaTable* TSchemaDefinition::table(const QString& name) const
{
    // The pointer returned leads into tables, so it holds only while this definition lives and its
    // list is not changed.
    for (const TSchemaTable& table : tables)
        if (table.name.compare(name, Qt::CaseInsensitive) == 0)
            return &table;
    return nullptr;
}
