// What the tests that drive the library as a host share: the library loaded
// as a host loads it and, for each test, a host main window (an MDI area in
// the middle, shown) and a responder for the boxes and dialogs the library
// opens. A test class derives from it and calls initHost() from init() and
// cleanupHost() from cleanup(), which closes the host's windows and checks
// that none is left behind.
#pragma once

#include "THostLibrary.h"
#include "TModalResponder.h"

#include <QString>

#include <memory>

class THostWindowFixture
{
protected:
    void initHost();
    void cleanupHost();

    // GetDllForm for the window of kind on the store of connectionString,
    // with code as its caption and design code.
    int32_t openWindow(int kind, const QString& connectionString, const QString& code,
                       const QString& userName = QStringLiteral("tester"));
    // The form layout designer that the host shows, or null.
    QWidget* designer() const;

    THostLibrary FLibrary;
    std::unique_ptr<THostMainWindow> FHost;
    std::unique_ptr<TModalResponder> FResponder;
};
