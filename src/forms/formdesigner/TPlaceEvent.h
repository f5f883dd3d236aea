// The events after which a widget may show somewhere else, or no longer: it
// moved, was sized, shown, hidden or given another parent. What is painted
// over a widget follows it on these.
#pragma once

#include <QEvent>

inline bool changesPlace(QEvent::Type type)
{
    switch (type) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
        return true;
    default:
        return false;
    }
}
