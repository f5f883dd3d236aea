// The sample host: loads the Vellmark library like a business application and
// opens its windows from a menu, or renders one of them to a PNG file.
#include "THostOptions.h"
#include "TSampleHostWindow.h"
#include "TScreenshot.h"
#include "TScriptedDesign.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

int takeScreenshot(TSampleHostWindow& host, const THostOptions& options)
{
    if (!options.designedFile.isEmpty() && options.customer)
        return TScriptedDesign::runCustomer(host, options.screenshotFile, options.designingFile,
                                            options.designedFile);
    if (!options.designedFile.isEmpty())
        return TScriptedDesign::run(host, options.screenshotFile, options.designingFile, options.designedFile);
    if (options.salesOrder)
        host.openSalesOrder();
    if (options.customer)
        host.openCustomer();
    const bool modal = options.kind == dfkControlList || options.kind == dfkGridDesignerModal;
    if (modal) {
        TScreenshot::captureNextModal(options.screenshotFile);
        host.openWindow(options.kind, options.designCode, options.caption);
        return 0;
    }
    if (options.kind >= 0)
        host.openWindow(options.kind, options.designCode, options.caption);
    int result = 0;
    QTimer::singleShot(300, &host, [&host, &options, &result] {
        if (!TScreenshot::save(&host, options.screenshotFile))
            result = 1;
        QApplication::quit();
    });
    QApplication::exec();
    return result;
}

// Shows the live window and waits, at most FollowWaitMs, until another
// program changes its design and the window follows; then, once no change
// has come for QuietMs (a designer's writes at once and its save are told
// apart, the embedded store's a second apart), renders the host.
int followedScreenshot(TSampleHostWindow& host, const THostOptions& options)
{
    const int FollowWaitMs = 60000;
    const int QuietMs = 2500;
    int result = 1;
    QTimer quiet;
    quiet.setSingleShot(true);
    quiet.setInterval(QuietMs);
    QObject::connect(&quiet, &QTimer::timeout, &host, [&host, &options, &result] {
        result = TScreenshot::save(&host, options.followedFile) ? 0 : 1;
        QApplication::quit();
    });
    QObject::connect(&host, &TSampleHostWindow::liveWindowFollowed, &quiet, qOverload<>(&QTimer::start));
    QTimer::singleShot(FollowWaitMs, &host, [] {
        std::fputs("no other program saved the window's design in time\n", stderr);
        QApplication::quit();
    });
    if (options.salesOrder)
        host.openSalesOrder();
    else
        host.openCustomer();
    // Whoever runs the designing program waits for this line.
    std::puts("following");
    std::fflush(stdout);
    QApplication::exec();
    return result;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vellmark-host"));
    const THostOptions options = THostOptions::parse(app);

    TSampleHostWindow host(options.libraryPath, options.connectionString, options.userName);
    if (!host.isLibraryLoaded()) {
        std::fprintf(stderr, "cannot load the Vellmark library: %s\n", qPrintable(host.libraryError()));
        return 1;
    }
    host.show();

    if (!options.screenshotFile.isEmpty())
        return takeScreenshot(host, options);
    if (!options.followedFile.isEmpty())
        return followedScreenshot(host, options);
    if (options.salesOrder)
        host.openSalesOrder();
    if (options.customer)
        host.openCustomer();
    if (options.kind >= 0)
        QTimer::singleShot(0, &host, [&host, &options] {
            host.openWindow(options.kind, options.designCode, options.caption);
        });
    return QApplication::exec();
}
