/*
 * Links saved designs to the open windows that show them. follow() stores a callback under the
 * window's address and watches its codes; a change reported by the watcher runs the matching
 * callbacks, and the window's destruction removes its entry and stops watching codes no other
 * window uses.
 */
#include "TDesignFollower.h"

#include "vellmark/Runtime.h"

#include <QWidget>

#include <algorithm>

TDesignFollower::TDesignFollower(const QString& connectionString, QObject* parent)
    : QObject(parent)
    , FWatcher(new vellmark::DesignWatcher(connectionString, this))
{
    connect(FWatcher, &vellmark::DesignWatcher::designChanged, this, &TDesignFollower::designChanged);
}

void TDesignFollower::follow(QWidget* window, const QStringList& designCodes, std::function<void()> reapply)
{
    FFollowed.insert(window, TFollowed{window, designCodes, std::move(reapply)});
    for (const QString& designCode : designCodes)
        FWatcher->watch(designCode);
    connect(window, &QObject::destroyed, this, &TDesignFollower::forget, Qt::UniqueConnection);
}

QString TDesignFollower::problem() const
{
    return FWatcher->error();
}

void TDesignFollower::designChanged(const QString& designCode)
{
    // A window may close while another re-applies.
    const QList<TFollowed> followed = FFollowed.values();
    for (const TFollowed& each : followed)
        if (each.window && each.designCodes.contains(designCode, Qt::CaseInsensitive))
            each.reapply();
}

// The window is being destroyed and its derived parts are gone, so the pointer serves only as a
// hash key.
void TDesignFollower::forget(QObject* window)
{
    const QStringList designCodes = FFollowed.take(window).designCodes;
    for (const QString& designCode : designCodes) {
        // take() has already removed this window's entry. With two order windows open, closing one
        // therefore leaves their shared codes watched.
        const bool stillFollowed = std::any_of(FFollowed.cbegin(), FFollowed.cend(), [&](const TFollowed& other) {
            return other.designCodes.contains(designCode, Qt::CaseInsensitive);
        });
        if (!stillFollowed)
            FWatcher->unwatch(designCode);
    }
}
