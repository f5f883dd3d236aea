/*
 * Loads the library at run time and forwards calls to its GetDllForm export, ending the test
 * program if either is unavailable, and provides a main window built around an MDI area.
 */
#include "THostLibrary.h"

#include <QApplication>
#include <QMdiArea>

THostLibrary::THostLibrary()
    : FLibrary(libraryPath())
{
    if (!FLibrary.load())
        qFatal("cannot load %s: %s", qPrintable(libraryPath()), qPrintable(FLibrary.errorString()));
    FGetDllForm = reinterpret_cast<TGetDllFormProc>(FLibrary.resolve("GetDllForm"));
    if (!FGetDllForm)
        qFatal("GetDllForm is not exported");
}

int32_t THostLibrary::call(const TCall& c)
{
    // The pointers lead into the strings of c, which outlive the call. A null connection string is
    // passed separately from an empty one.
    const auto text = [](const QString& s) { return reinterpret_cast<const char16_t*>(s.utf16()); };
    return FGetDllForm(c.hostApplication, 0, c.kind, nullptr, text(c.userName),
                       c.nullConnectionString ? nullptr : text(c.connectionString), text(c.caption),
                       text(c.designCode), 0);
}

QString THostLibrary::libraryPath()
{
    return QStringLiteral(VELLMARK_LIBRARY_PATH);
}

THostMainWindow::THostMainWindow()
{
    setCentralWidget(new QMdiArea(this));
    resize(1280, 800);
}

QMdiArea* THostMainWindow::mdiArea() const
{
    return static_cast<QMdiArea*>(centralWidget());
}
