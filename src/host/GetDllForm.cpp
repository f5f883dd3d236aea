#include "vellmark/GetDllForm.h"

#include "session/Session.h"
#include "session/TADODBMD_Vellmark.h"
#include "store/TConnectionSettings.h"
#include "TLanguage.h"
#include "TOpenWindows.h"
#include "session/THostWindows.h"
#include "session/TMsgBox.h"

#include "forms/controllist/TfrmContainerCtrlList.h"
#include "forms/formdesigner/TfrmDesignForm.h"
#include "forms/griddesigner/TfrmFormGridDesign.h"

#include <QApplication>
#include <QMdiArea>

namespace {

QString fromHost(const char16_t* text)
{
    return text ? QString::fromUtf16(text) : QString();
}

void reportMissingMdiFrame()
{
    TMsgBox::error(QCoreApplication::translate("GetDllForm", "宿主程序没有多文档主窗口，无法打开此窗口。"));
}

void openControlList(const TSession& session, const QString& caption, const QString& designCode)
{
    if (TOpenWindows::window(TOpenWindows::ControlList))
        return;
    TfrmContainerCtrlList window(session, THostWindows::modalOwner());
    TOpenWindows::opened(TOpenWindows::ControlList, &window);
    window.fdesignCode = designCode;
    window.setWindowTitle(caption);
    window.exec();
}

// Brings the open window of the class to the front, or creates one as a
// maximised child of the host's MDI area; kinds 1 and 3 work alike.
template <typename TWindow>
void openMdiWindow(TOpenWindows::TKind kind, const TSession& session, const QString& caption,
                   const QString& designCode)
{
    if (QWidget* open = TOpenWindows::window(kind)) {
        THostWindows::bringToFront(open);
        return;
    }
    QMdiArea* area = THostWindows::mdiArea();
    if (!area) {
        reportMissingMdiFrame();
        return;
    }
    auto* window = new TWindow(session, area);
    TOpenWindows::opened(kind, window);
    window->fDesignCode = designCode;
    window->setWindowTitle(caption);
    THostWindows::showAsMdiChild(area, window);
}

void openGridDesignerModal(const TSession& session, const QString& caption, const QString& designCode)
{
    if (QWidget* open = TOpenWindows::window(TOpenWindows::GridDesigner)) {
        // The MDI grid designer is open: a modal one cannot be shown beside it.
        THostWindows::bringToFront(open);
        return;
    }
    TfrmFormGridDesign window(session, THostWindows::modalOwner());
    TOpenWindows::opened(TOpenWindows::GridDesigner, &window);
    window.fDesignCode = designCode;
    window.setWindowTitle(caption);
    window.exec();
}

// Closes the shared connection and takes the library's translator back from
// the application when the host unloads the library.
struct TLibraryLifetime
{
    ~TLibraryLifetime()
    {
        if (!QCoreApplication::instance())
            return;
        delete ADODBMD_Vellmark.data();
        TLanguage::release();
    }
} libraryLifetime;

} // namespace

extern "C" VELLMARK_EXPORT int32_t VELLMARK_CALL GetDllForm(void* hostApplication, int32_t /*reserved1*/,
                                                            int32_t formKind, const char16_t* /*reserved2*/,
                                                            const char16_t* userName,
                                                            const char16_t* connectionString,
                                                            const char16_t* caption, const char16_t* designCode,
                                                            int32_t /*reserved3*/)
{
    try {
        // Only the process's own widget application can host our windows.
        if (!hostApplication || hostApplication != QCoreApplication::instance()
            || !qobject_cast<QApplication*>(QCoreApplication::instance()))
            return 0;

        // Every box and window of the call speaks the language chosen now.
        TLanguage::choose(IniFileName());
        const TConnectionSettings settings = TConnectionSettings::load(IniFileName());
        const std::optional<TSession> session = OpenSession(
            fromHost(userName), SessionConnectionString(fromHost(connectionString), settings), settings.odbcDriver);
        if (!session)
            return 0;

        const QString windowCaption = fromHost(caption).trimmed();
        const QString code = fromHost(designCode);
        switch (formKind) {
        case dfkControlList: openControlList(*session, windowCaption, code); break;
        case dfkFormDesigner: openMdiWindow<TfrmDesignForm>(TOpenWindows::FormDesigner, *session, windowCaption, code); break;
        case dfkGridDesignerModal: openGridDesignerModal(*session, windowCaption, code); break;
        case dfkGridDesigner: openMdiWindow<TfrmFormGridDesign>(TOpenWindows::GridDesigner, *session, windowCaption, code); break;
        default: break;
        }
    } catch (...) {
        // Nothing may unwind into the host; the failure has nowhere better to go.
    }
    return 0;
}
