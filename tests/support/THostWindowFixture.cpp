/*
 * Sets up and tears down the host side of a test: initHost must run before openWindow or designer,
 * which finds the opened window by its object name, and cleanupHost comes last.
 */
#include "THostWindowFixture.h"

#include <QApplication>
#include <QTest>

void THostWindowFixture::initHost()
{
    FHost = std::make_unique<THostMainWindow>();
    FHost->show();
    FResponder = std::make_unique<TModalResponder>();
}

void THostWindowFixture::cleanupHost()
{
    // The host's main window takes the library's child windows along.
    FHost.reset();
    FResponder.reset();
    // No event loop runs here, so widgets released with deleteLater would still be listed below
    // unless their deletion is forced now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

int32_t THostWindowFixture::openWindow(int kind, const QString& connectionString, const QString& code,
                                       const QString& userName)
{
    THostLibrary::TCall call;
    call.kind = kind;
    call.userName = userName;
    call.connectionString = connectionString;
    call.caption = code;
    call.designCode = code;
    return FLibrary.call(call);
}

QWidget* THostWindowFixture::designer() const
{
    return FHost->findChild<QWidget*>(QStringLiteral("frmDesignForm"));
}
