// Opening the form layout designer three ways, each up to its first paint:
// Vellmark's window, the floor's and the peer's.
#pragma once

#include "TFirstPaint.h"

#include <QString>

#include <memory>

class QUiLoader;
class QWidget;
class TFloorDesignWindow;
class TTestStore;
class TfrmDesignForm;
struct TSession;

// The session a host's request would have on the store.
TSession openBenchSession(const TTestStore& store);

// Each returns the window shown and painted; elapsed gets the nanoseconds.
std::unique_ptr<TfrmDesignForm> openVellmark(const TSession& session, const QString& designCode, qint64& elapsed);
std::unique_ptr<TFloorDesignWindow> openFloor(const TTestStore& store, const QString& designCode, qint64& elapsed);
std::unique_ptr<QWidget> openPeer(QUiLoader& loader, const QString& uiFile, qint64& elapsed);

// Opens a window, closes it and lets it go entirely outside the time taken;
// returns the nanoseconds the opening took.
template<typename Open>
double timeOpening(Open open)
{
    qint64 elapsed = 0;
    {
        auto window = open(elapsed);
    }
    settle();
    return double(elapsed);
}
