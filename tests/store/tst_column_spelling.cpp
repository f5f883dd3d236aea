// Every column name in the store's statements spelled exactly as the schema
// files spell it: only a case-insensitive database forgives another spelling.
#include "TTestStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Compares the words inside a source file's string literals, letter case included, with the column
// names declared in a schema file. Both sides are gathered by regular expression from raw text, so
// neither the SQL nor the C++ is parsed. The _data slot pairs each .cpp file under src with each
// of three schema files, and the test slot runs once per pair. A word is wrong when it matches a
// column of a table the file names in everything but case.
QString read(const QString& path)
{
    QFile file(path);
    // An unreadable file ends the whole run, so a missing schema cannot pass for one without
    // tables.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

// table -> its column names, as a schema file spells them.
QHash<QString, QStringList> schemaColumns(const QString& schema)
{
    QHash<QString, QStringList> tables;
    // The lazy body ends at the first line that begins with ");", so the brackets of a type such
    // as varchar(50) do not cut the table short.
    static const QRegularExpression table(QStringLiteral("CREATE TABLE(?: IF NOT EXISTS)?\\s+(\\w+)\\s*\\((.*?)\\n\\);"),
                                          QRegularExpression::DotMatchesEverythingOption
                                              | QRegularExpression::CaseInsensitiveOption);
    // An indented word followed by blanks and another word: "    controlName varchar(50)," yields
    // controlName.
    static const QRegularExpression column(QStringLiteral("^\\s+(\\w+)\\s+\\w"), QRegularExpression::MultilineOption);
    for (auto match = table.globalMatch(schema); match.hasNext();) {
        const QRegularExpressionMatch t = match.next();
        QStringList& columns = tables[t.captured(1)];
        for (auto c = column.globalMatch(t.captured(2)); c.hasNext();)
            columns << c.next().captured(1);
    }
    return tables;
}

// The identifiers inside the string literals of a source file.
QStringList literalWords(const QString& source)
{
    // A backslash is consumed together with the character after it, so \" does not close the
    // literal. A newline is not accepted, so a stray quote cannot swallow the lines below it.
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
    static const QRegularExpression word(QStringLiteral("[A-Za-z_]\\w*"));
    QStringList words;
    for (auto l = literal.globalMatch(source); l.hasNext();)
        for (auto w = word.globalMatch(l.next().captured(1)); w.hasNext();)
            words << w.next().captured(0);
    return words;
}

} // namespace

class tst_ColumnSpelling : public QObject
{
    Q_OBJECT

private slots:
    void statementsUseTheSchemaSpelling_data();
    void statementsUseTheSchemaSpelling();
};

void tst_ColumnSpelling::statementsUseTheSchemaSpelling_data()
{
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QString>("source");
    const QString root = TTestStore::sourceDir();
    // Every source that may hold a statement: the store's, the host side
    // library's, the documents' and the windows'.
    QStringList sources;
    for (QDirIterator it(root + QStringLiteral("/src"), {QStringLiteral("*.cpp")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        sources << QDir(root).relativeFilePath(it.next());
    // Directory iteration has no promised order; sorting keeps the rows in the same order on each
    // machine.
    sources.sort();
    for (const char* backend : {"sqlite", "postgresql", "sqlserver"})
        for (const QString& source : std::as_const(sources))
            QTest::addRow("%s %s", backend, qPrintable(source))
                << QStringLiteral("%1/sql/%2/schema.sql").arg(root, QLatin1String(backend))
                << QStringLiteral("%1/%2").arg(root, source);
}

void tst_ColumnSpelling::statementsUseTheSchemaSpelling()
{
    QFETCH(QString, schema);
    QFETCH(QString, source);
    const QHash<QString, QStringList> tables = schemaColumns(read(schema));
    // Without one table known to exist, a schema the pattern fails to read would give no columns
    // and the test would pass on nothing.
    QVERIFY(tables.contains(QStringLiteral("SD_FormControl_Design_sub")));
    const QStringList words = literalWords(read(source));

    // The columns of the tables the file names: lower case -> the spelling.
    QHash<QString, QSet<QString>> spellings;
    // Table names are matched with their case. Two named tables may spell one column differently;
    // the set then holds both spellings and either passes.
    for (auto table = tables.cbegin(); table != tables.cend(); ++table)
        if (words.contains(table.key()))
            for (const QString& column : table.value())
                spellings[column.toLower()].insert(column);

    QStringList wrong;
    for (const QString& word : words) {
        const auto spelled = spellings.constFind(word.toLower());
        // With controlName in the schema, "controlname" is reported as "controlname (schema:
        // controlName)", while a word that is no column at all is ignored.
        if (spelled != spellings.cend() && !spelled->contains(word))
            wrong << QStringLiteral("%1 (schema: %2)").arg(word, QStringList(spelled->values()).join(u'/'));
    }
    wrong.removeDuplicates();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
}

QTEST_APPLESS_MAIN(tst_ColumnSpelling)
#include "tst_column_spelling.moc"
