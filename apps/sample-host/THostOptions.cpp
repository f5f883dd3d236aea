/*
 * Turns the process arguments into a THostOptions value. The options are declared first, process()
 * then reads the arguments, and the values are copied and checked for combinations that cannot
 * work together. A failed check prints the help text and ends the process with exit code 1, so
 * parse() returns only when the checks pass.
 */
#include "THostOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

THostOptions THostOptions::parse(const QCoreApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sample host application of the Vellmark library."));
    parser.addHelpOption();
    const QCommandLineOption connection(QStringLiteral("connection"),
                                        QStringLiteral("Connection string of the design store."),
                                        QStringLiteral("string"),
                                        QStringLiteral("Provider=SQLite;Data Source=demo.sqlite"));
    const QCommandLineOption kind(QStringLiteral("kind"),
                                  QStringLiteral("Window kind to open at start: 0 control list, 1 form designer, "
                                                 "2 grid designer (modal), 3 grid designer."),
                                  QStringLiteral("kind"));
    const QCommandLineOption code(QStringLiteral("design-code"), QStringLiteral("Design code to open."),
                                  QStringLiteral("code"));
    const QCommandLineOption caption(QStringLiteral("caption"), QStringLiteral("Caption of the opened window."),
                                     QStringLiteral("text"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("User name passed to the library."),
                                  QStringLiteral("name"), QStringLiteral("演示用户"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Render the opened window to a PNG file and exit."),
                                        QStringLiteral("file"));
    const QCommandLineOption salesOrder(QStringLiteral("sales-order"),
                                        QStringLiteral("Open the host's sales order window at start."));
    const QCommandLineOption customer(QStringLiteral("customer"),
                                      QStringLiteral("Open the host's customer window at start."));
    const QCommandLineOption designed(
        QStringLiteral("designed-screenshot"),
        QStringLiteral("With --sales-order or --customer and --screenshot: rearrange the window in the layout "
                       "designer, save, and render it again to this PNG file."),
        QStringLiteral("file"));
    const QCommandLineOption designing(
        QStringLiteral("designing-screenshot"),
        QStringLiteral("With --designed-screenshot: render the layout designer before it saves to this PNG file."),
        QStringLiteral("file"));
    const QCommandLineOption followed(
        QStringLiteral("followed-screenshot"),
        QStringLiteral("With --sales-order or --customer: wait until another program saves the window's design, "
                       "then render the host to this PNG file and exit."),
        QStringLiteral("file"));
    // The default path starts at the executable's directory, so it does not depend on the
    // directory the host is started from.
    const QCommandLineOption library(QStringLiteral("library"), QStringLiteral("Path of the Vellmark library."),
                                     QStringLiteral("path"),
                                     QDir(QCoreApplication::applicationDirPath())
                                         .filePath(QStringLiteral(VELLMARK_LIBRARY_NAME)));
    parser.addOptions(
        {connection, kind, code, caption, user, screenshot, salesOrder, customer, designed, designing, followed, library});
    // process() ends the program itself on --help, an unknown option or a missing value, so the
    // code below needs no checks for these.
    parser.process(app);

    THostOptions options;
    options.connectionString = parser.value(connection);
    // The isSet() test keeps kind at -1 when the option is absent. Converting the empty value
    // instead would give 0, which is the control list. Text such as "abc" clears ok and shows the
    // help.
    if (parser.isSet(kind)) {
        bool ok = false;
        options.kind = parser.value(kind).toInt(&ok);
        if (!ok)
            parser.showHelp(1);
    }
    options.designCode = parser.value(code);
    options.caption = parser.value(caption);
    options.userName = parser.value(user);
    options.screenshotFile = parser.value(screenshot);
    options.salesOrder = parser.isSet(salesOrder);
    options.customer = parser.isSet(customer);
    options.designedFile = parser.value(designed);
    options.designingFile = parser.value(designing);
    options.followedFile = parser.value(followed);
    options.libraryPath = parser.value(library);
    // A picture needs a window to render: --screenshot alone fails because kind is still -1, while
    // adding --kind 1 or --sales-order passes.
    if (!options.screenshotFile.isEmpty() && options.kind < 0 && !options.salesOrder && !options.customer)
        parser.showHelp(1);
    // The two flags compare equal when both or neither are set, so this demands exactly one
    // window. The designed run also needs all three file names: before, inside the designer and
    // after.
    if (!options.designedFile.isEmpty()
        && (options.salesOrder == options.customer || options.screenshotFile.isEmpty()
            || options.designingFile.isEmpty()))
        parser.showHelp(1);
    // Waiting for a save cannot be combined with --screenshot, which exits after its own picture.
    // This also rules out --designed-screenshot, since the check above lets that through only
    // together with --screenshot.
    if (!options.followedFile.isEmpty()
        && (options.salesOrder == options.customer || !options.screenshotFile.isEmpty()))
        parser.showHelp(1);
    return options;
}
