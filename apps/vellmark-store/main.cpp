// vellmark-store: creates, checks and upgrades a design store, and moves
// designs between stores. A console program: no widgets, no display.
#include "TToolCommand.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// The order here is the order of the help text.
QList<TToolCommand> commands()
{
    return schemaCommands() + designCommands() + revisionCommands();
}

QString overview()
{
    QString text = QStringLiteral("Usage: vellmark-store <command> [options]\n\n"
                                  "Creates, checks and upgrades a Vellmark design store, moves designs between stores,\nand shows and takes back the revisions of the designs.\n\nCommands:\n");
    // Pads short names so that the summaries line up; a name longer than eight characters is not
    // cut.
    for (const TToolCommand& command : commands())
        text += QStringLiteral("  %1  %2\n").arg(command.name.leftJustified(8), command.summary);
    text += QStringLiteral("\nEach command takes --connection S (or VELLMARK_CONNECTION; the password may come from\n"
                           "VELLMARK_DB_PASSWORD) and --help. Exit codes: 0 success, 1 failure, 2 usage error.\n");
    return text;
}

void print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vellmark-store"));
    const QStringList arguments = QCoreApplication::arguments();
    // value() gives an empty string when there is no argument, so a bare call reaches the usage
    // error below without an index check.
    const QString name = arguments.value(1);
    // Tested before the leading dash, or --help would be refused as a missing command.
    if (name == u"--help" || name == u"-h" || name == u"help") {
        print(stdout, overview());
        return ExitSuccess;
    }
    // The command has to come first. Asked-for help goes to standard output with success; here the
    // same text goes to standard error with ExitUsage.
    if (name.isEmpty() || name.startsWith(u'-')) {
        print(stderr, overview());
        return ExitUsage;
    }
    // Kept in a variable because the iterator command points into it until the end of main().
    const QList<TToolCommand> all = commands();
    const auto command = std::find_if(all.cbegin(), all.cend(), [&](const TToolCommand& c) { return c.name == name; });
    if (command == all.cend())
        return fail(QStringLiteral("unknown command %1 (see vellmark-store --help)").arg(name), ExitUsage);

    QCommandLineParser parser;
    parser.setApplicationDescription(command->summary);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    parser.addOption(help);
    parser.addOption({TToolOption::Connection,
                      QStringLiteral("The store's connection string, as GetDllForm takes it "
                                     "(default: VELLMARK_CONNECTION)."),
                      QStringLiteral("S")});
    parser.addOption({TToolOption::Json, QStringLiteral("Prints the result as one JSON document.")});
    parser.addOptions(command->options);
    // Drops the command's name: "vellmark-store check --json" is parsed as "vellmark-store
    // --json", or "check" would be refused below as an unexpected argument. parse() reports errors
    // back, where process() would end the program with its own exit code.
    if (!parser.parse(QStringList{arguments.constFirst()} + arguments.mid(2)))
        return fail(parser.errorText(), ExitUsage);
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        // Replaces the parser's usage line, which does not know of the command's name.
        text.replace(0, text.indexOf(u'\n'), QStringLiteral("Usage: vellmark-store %1 [options]").arg(name));
        print(stdout, text);
        return ExitSuccess;
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().constFirst()), ExitUsage);
    TToolOutput output(parser.isSet(TToolOption::Json));
    const int code = command->run(parser, output);
    // Runs after failures as well, so --json prints whatever values the command had set by then.
    // Errors found before the command runs print no document.
    output.finish();
    return code;
}
