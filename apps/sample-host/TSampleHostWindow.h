// The sample host's main window: an MDI frame with its own sales order
// window, and a menu that opens the library's four window kinds, for the
// active live window or for a design code taken from the store.
#pragma once

#include "vellmark/GetDllForm.h"

#include <QLibrary>
#include <QMainWindow>

class QComboBox;
class QMdiArea;
class QMdiSubWindow;
class TDesignFollower;
class TfrmCustomer;
class TfrmSalesOrder;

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
    // Opens the sales order window, registered and showing its design.
    TfrmSalesOrder* openSalesOrder();
    // Opens the customer window, registered and showing its design.
    TfrmCustomer* openCustomer();

    QMdiArea* mdiArea() const { return FMdiArea; }

signals:
    // An open live window has shown its design again after another program
    // saved it.
    void liveWindowFollowed();

protected:
    // The library's windows close first, each asking what it must; the host
    // stays open while one of them refuses.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void loadDesignCodes();
    void openSelected(int kind);
    // Opens a designer for the active live window (or the last one active).
    void designLiveWindow(int kind);
    // A live window shows the stored design again whenever it becomes the
    // active window, and whenever the follower tells of a save of its design
    // by any program.
    void subWindowActivated(QMdiSubWindow* window);
    void applyDesign(TfrmSalesOrder* order);
    void applyDesign(TfrmCustomer* customer);

    QLibrary FLibrary;
    TGetDllFormProc FGetDllForm = nullptr;
    QString FConnectionString;
    QString FUserName;
    QMdiArea* FMdiArea = nullptr;
    // Open live windows show a design as soon as another program saves it.
    TDesignFollower* FFollower = nullptr;
    QComboBox* FFormCodes = nullptr;
    QComboBox* FGridCodes = nullptr;
    TfrmSalesOrder* FLastLive = nullptr;
};
