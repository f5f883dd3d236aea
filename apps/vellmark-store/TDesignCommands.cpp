// list, export and import: designs between stores and design files.
#include "TToolCommand.h"
#include "TToolConnection.h"

#include "design/TDesignFile.h"
#include "design/TDesignImport.h"
#include "design/TDesignSet.h"
#include "store/TDesignHistory.h"
#include "store/TDesignValue.h"

#include <QFile>
#include <QJsonArray>
#include <QSaveFile>

#include <cstdio>

namespace {

const QString DesignCode = QStringLiteral("design-code");
const QString Output = QStringLiteral("output");
const QString Input = QStringLiteral("input");
const QString DryRun = QStringLiteral("dry-run");
const QString Prune = QStringLiteral("prune");


QString kindName(const QString& kind)
{
    return kind == TDesignHistory::FormKind ? QStringLiteral("window") : QStringLiteral("grid");
}

// The one row of a design in its single table (the header, the main row).
TDesignRow headerOf(const TStoredDesign& design)
{
    for (const TDesignTable& table : TDesignTable::all())
        if (table.kind == design.kind && table.single())
            return design.rowsOf(table.table).value(0);
    return {};
}

qsizetype rowCount(const TStoredDesign& design)
{
    for (const TDesignTable& table : TDesignTable::all())
        if (table.kind == design.kind && !table.single() && table.section != u"defaults")
            return design.rowsOf(table.table).size();
    return 0;
}

QString missingCode(const QList<TStoredDesign>& designs, const QStringList& codes)
{
    for (const QString& code : codes)
        if (std::none_of(designs.cbegin(), designs.cend(), [&](const TStoredDesign& design) {
                return design.designCode.compare(code, Qt::CaseInsensitive) == 0;
            }))
            return code;
    return {};
}

int runList(const QCommandLineParser& parser, TToolOutput& output)
{
    TToolConnection connection;
    int code = ExitSuccess;
    if (!openToolStore(parser, connection, false, true, code))
        return code;
    const TDesignSet::TRead read = TDesignSet::read(connection.db());
    if (!read.error.isEmpty())
        return fail(read.error);
    QJsonArray designs;
    for (const TStoredDesign& design : read.designs) {
        const TDesignRow header = headerOf(design);
        const QString editor = header.value(QStringLiteral("editman")).toString();
        const QJsonValue time = TDesignValue::toJson(header.value(QStringLiteral("editTime")));
        output.line(QStringLiteral("%1  %2  %3 rows%4")
                        .arg(design.designCode.leftJustified(24), kindName(design.kind).leftJustified(6))
                        .arg(rowCount(design), 4)
                        .arg(editor.isEmpty() && time.isNull()
                                 ? QString()
                                 : QStringLiteral("  last edited by %1 at %2").arg(editor, time.toString())));
        designs << QJsonObject{{QStringLiteral("designCode"), design.designCode},
                               {QStringLiteral("kind"), kindName(design.kind)},
                               {QStringLiteral("rows"), qint64(rowCount(design))},
                               {QStringLiteral("editor"), TDesignValue::toJson(header.value(QStringLiteral("editman")))},
                               {QStringLiteral("editTime"), time}};
    }
    output.setValue(QStringLiteral("designs"), designs);
    return ExitSuccess;
}

int runExport(const QCommandLineParser& parser, TToolOutput&)
{
    TToolConnection connection;
    int code = ExitSuccess;
    if (!openToolStore(parser, connection, false, true, code))
        return code;
    const QStringList codes = parser.values(DesignCode);
    TToolOutput::progress(QStringLiteral("reading designs…"));
    const TDesignSet::TRead read = TDesignSet::read(connection.db(), codes);
    TToolOutput::progress({});
    if (!read.error.isEmpty())
        return fail(read.error);
    if (const QString missing = missingCode(read.designs, codes); !missing.isEmpty())
        return fail(QStringLiteral("the store has no design %1").arg(missing));
    const QByteArray bytes = TDesignFile::write(read.designs);
    if (!parser.isSet(Output)) {
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        return ExitSuccess;
    }
    // Written whole or not at all.
    QSaveFile file(parser.value(Output));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(parser.value(Output), file.errorString()));
    return ExitSuccess;
}

QString changeName(TRowDiff::TKind kind, bool dryRun)
{
    switch (kind) {
    case TRowDiff::TKind::Added: return dryRun ? QStringLiteral("would add") : QStringLiteral("added");
    case TRowDiff::TKind::Changed: return dryRun ? QStringLiteral("would change") : QStringLiteral("changed");
    case TRowDiff::TKind::Removed: return dryRun ? QStringLiteral("would remove") : QStringLiteral("removed");
    case TRowDiff::TKind::Kept: break;
    }
    return QStringLiteral("kept");
}

QJsonArray reportDiffs(const QList<TDesignDiff>& designs, bool dryRun, TToolOutput& output)
{
    QJsonArray array;
    for (const TDesignDiff& design : designs) {
        output.line(QStringLiteral("%1 (%2)").arg(design.designCode, kindName(design.kind)));
        if (design.rows.isEmpty())
            output.line(QStringLiteral("  unchanged"));
        QJsonArray rows;
        for (const TRowDiff& row : design.rows) {
            const QString what = row.key.isEmpty() ? row.table->rowNoun : row.table->rowNoun + u' ' + row.key;
            QJsonArray fields;
            QStringList shown;
            for (const TFieldChange& field : row.fields) {
                fields << QJsonObject{{QStringLiteral("column"), field.column},
                                      {QStringLiteral("before"), TDesignValue::toJson(field.before)},
                                      {QStringLiteral("after"), TDesignValue::toJson(field.after)}};
                shown << QStringLiteral("%1 %2 → %3")
                             .arg(field.column, TDesignValue::toText(field.before), TDesignValue::toText(field.after));
            }
            if (row.kind == TRowDiff::TKind::Changed)
                output.line(QStringLiteral("  %1 %2: %3").arg(changeName(row.kind, dryRun), what, shown.join(QStringLiteral(", "))));
            else if (row.kind == TRowDiff::TKind::Kept)
                output.line(QStringLiteral("  kept %1 (not in the file; --prune removes it)").arg(what));
            else
                output.line(QStringLiteral("  %1 %2").arg(changeName(row.kind, dryRun), what));
            rows << QJsonObject{{QStringLiteral("table"), row.table->table},
                                {QStringLiteral("key"), row.key},
                                {QStringLiteral("change"), changeName(row.kind, false)},
                                {QStringLiteral("fields"), fields}};
        }
        array << QJsonObject{{QStringLiteral("designCode"), design.designCode},
                             {QStringLiteral("kind"), kindName(design.kind)},
                             {QStringLiteral("rows"), rows}};
    }
    return array;
}


int runImport(const QCommandLineParser& parser, TToolOutput& output)
{
    if (!parser.isSet(Input))
        return fail(QStringLiteral("import needs --input FILE"), ExitUsage);
    QFile file(parser.value(Input));
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(parser.value(Input), file.errorString()));
    const QByteArray bytes = file.readAll();

    TToolConnection connection;
    int code = ExitSuccess;
    if (!openToolStore(parser, connection, false, true, code))
        return code;
    const QSqlDatabase db = connection.db();
    const TDesignFile::TParsed parsed =
        TDesignFile::parse(bytes, [&db](const QString& table) { return TDesignSet::columns(db, table); });
    if (!parsed.error.isEmpty())
        return fail(QStringLiteral("%1: %2; nothing was changed").arg(parser.value(Input), parsed.error));

    const bool dryRun = parser.isSet(DryRun);
    TImportOptions options{dryRun, parser.isSet(Prune), toolUser(parser), parser.values(DesignCode)};
    if (!dryRun)
        TToolOutput::progress(QStringLiteral("importing…"));
    const TImportResult result = TDesignImport::run(db, parsed.designs, options);
    if (!dryRun)
        TToolOutput::progress({});
    if (!result.error.isEmpty())
        return fail(result.error + QStringLiteral("; nothing was changed"));
    output.setValue(QStringLiteral("designs"), reportDiffs(result.designs, dryRun, output));
    output.setValue(QStringLiteral("dryRun"), dryRun);
    output.setValue(QStringLiteral("revision"), result.revisionId);
    if (dryRun)
        output.line(QStringLiteral("dry run: nothing was changed"));
    else if (result.revisionId)
        output.line(QStringLiteral("imported as revision %1").arg(result.revisionId));
    else
        output.line(QStringLiteral("the store already holds the file's designs: nothing was changed"));
    return ExitSuccess;
}

QCommandLineOption designCodeOption(const QString& what)
{
    return {DesignCode, what, QStringLiteral("C")};
}

} // namespace

QList<TToolCommand> designCommands()
{
    return {
        {QStringLiteral("list"),
         QStringLiteral("Lists the designs: code, kind (window or grid), rows, last editor and time."),
         {},
         runList},
        {QStringLiteral("export"),
         QStringLiteral("Writes designs as one JSON file that diffs well (store ids left out)."),
         {designCodeOption(QStringLiteral("Only this design (may be given more than once).")),
          {Output, QStringLiteral("The file to write (default: standard output)."), QStringLiteral("FILE")}},
         runExport},
        {QStringLiteral("import"),
         QStringLiteral("Makes the store's designs equal to the file's, in one transaction recorded as one revision."),
         {{Input, QStringLiteral("The design file to read."), QStringLiteral("FILE")},
          designCodeOption(QStringLiteral("Only this design of the file (may be given more than once).")),
          {DryRun, QStringLiteral("Shows what would change and changes nothing.")},
          {Prune, QStringLiteral("Removes rows the file does not have (kept and reported otherwise).")},
          {TToolOption::User, QStringLiteral("The user the revision names (default: the system user)."), QStringLiteral("NAME")}},
         runImport},
    };
}
