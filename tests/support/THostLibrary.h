// The library as a host sees it: loaded at run time, GetDllForm resolved and
// called with the host's application object and UTF-16 texts.
#pragma once

#include "vellmark/GetDllForm.h"

#include <QApplication>
#include <QLibrary>
#include <QMainWindow>
#include <QString>

class QMdiArea;

class THostLibrary
{
public:
    THostLibrary();

    struct TCall
    {
        int kind = dfkFormDesigner;
        QString userName = QStringLiteral("tester");
        QString connectionString;
        QString caption;
        QString designCode;
        bool nullConnectionString = false;
        void* hostApplication = qApp;
    };

    int32_t call(const TCall& call);

    static QString libraryPath();

private:
    QLibrary FLibrary;
    TGetDllFormProc FGetDllForm = nullptr;
};

// A host main window: an MDI area as its central widget.
class THostMainWindow : public QMainWindow
{
public:
    THostMainWindow();
    QMdiArea* mdiArea() const;
};
