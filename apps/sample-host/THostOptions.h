// The sample host's command line.
#pragma once

#include <QString>

class QCoreApplication;

struct THostOptions
{
    QString connectionString;
    int kind = -1;           // -1: open nothing at start
    QString designCode;
    QString caption;
    QString userName;
    bool salesOrder = false; // open the host's own sales order window at start
    bool customer = false;   // open the host's customer window at start
    QString screenshotFile;  // render the opened window to this PNG and exit
    QString designedFile;    // with salesOrder or customer: change its design, render it again to this PNG
    QString designingFile;   // with designedFile: the layout designer mid-session, to this PNG
    QString followedFile;    // with salesOrder or customer: once another program saved its design, render to this PNG
    QString libraryPath;

    // Parses the arguments; exits with a usage text on an error.
    static THostOptions parse(const QCoreApplication& app);
};
