/*
 * Measures how long each of three windows takes to open, with one clock rule for all. Each opener
 * starts its timer before building or loading anything, then passes the window and its design
 * panel to showPainted, which shows the window and reads the timer once that panel has painted.
 * The caller owns the returned window, so tearing it down is not part of the figure.
 */
#include "TDesignerOpen.h"

#include "TBenchSuites.h"
#include "TFloorForms.h"
#include "TPeerForms.h"
#include "TTestStore.h"

#include "forms/formdesigner/TfrmDesignForm.h"
#include "session/Session.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QUiLoader>

namespace {

const QSize WindowSize(900, 700);

template<typename T>
std::unique_ptr<T> showPainted(std::unique_ptr<T> window, QWidget* panel, const QElapsedTimer& timer, qint64& elapsed)
{
    // The filter goes in before show(), or the first paint could pass unseen. The panel owns it
    // and deletes it.
    auto* paint = new TFirstPaint(panel);
    window->resize(WindowSize);
    window->show();
    expect(paint->wait(), "the window painted");
    elapsed = timer.nsecsElapsed();
    return window;
}

} // namespace

TSession openBenchSession(const TTestStore& store)
{
    std::optional<TSession> session = OpenSession(QStringLiteral("bench"), store.connectionString(), QString());
    expect(session.has_value(), "the session opened");
    return *session;
}

std::unique_ptr<TfrmDesignForm> openVellmark(const TSession& session, const QString& designCode, qint64& elapsed)
{
    QElapsedTimer timer;
    timer.start();
    auto window = std::make_unique<TfrmDesignForm>(session);
    window->fDesignCode = designCode;
    // Fetched ahead of the call, because std::move may empty window before another argument is
    // evaluated.
    QWidget* panel = window->panel_container();
    return showPainted(std::move(window), panel, timer, elapsed);
}

std::unique_ptr<TFloorDesignWindow> openFloor(const TTestStore& store, const QString& designCode, qint64& elapsed)
{
    QElapsedTimer timer;
    timer.start();
    auto window = std::make_unique<TFloorDesignWindow>(store.db(), designCode);
    QWidget* panel = window->panel_container();
    return showPainted(std::move(window), panel, timer, elapsed);
}

std::unique_ptr<QWidget> openPeer(QUiLoader& loader, const QString& uiFile, qint64& elapsed)
{
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QWidget> window(loadUi(loader, uiFile));
    expect(window != nullptr, "the peer loaded its .ui file");
    // Found by the name that writeDesignUi gives the frame.
    QWidget* panel = window->findChild<QFrame*>(QStringLiteral("panel_container"));
    return showPainted(std::move(window), panel, timer, elapsed);
}
