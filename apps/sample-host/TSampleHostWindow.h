// The sample host's main window: an MDI frame with a menu that opens the
// library's four window kinds for a design code taken from the store.
#pragma once

#include "vellmark/GetDllForm.h"

#include <QLibrary>
#include <QMainWindow>

class QComboBox;
class QMdiArea;

class TSampleHostWindow : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSampleHostWindow)

public:
    TSampleHostWindow(const QString& libraryPath, const QString& connectionString, const QString& userName);
    ~TSampleHostWindow() override;

    // False when the library or its entry point could not be found.
    bool isLibraryLoaded() const { return FGetDllForm != nullptr; }
    QString libraryError() const { return FLibrary.errorString(); }

    // Calls GetDllForm; an empty caption gets one that names the kind and the code.
    void openWindow(int kind, const QString& designCode, const QString& caption = {});

    QMdiArea* mdiArea() const { return FMdiArea; }

protected:
    // The library's windows close first, each asking what it must; the host
    // stays open while one of them refuses.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void loadDesignCodes();
    void openSelected(int kind);

    QLibrary FLibrary;
    TGetDllFormProc FGetDllForm = nullptr;
    QString FConnectionString;
    QString FUserName;
    QMdiArea* FMdiArea = nullptr;
    QComboBox* FFormCodes = nullptr;
    QComboBox* FGridCodes = nullptr;
};
