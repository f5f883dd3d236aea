// What resetting a control to its registered default changes of it: its
// bounds in its panel, its caption (on the kinds whose caption a save writes)
// and whether it lies in the lower panel as a hidden control.
#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>

struct TControlLook
{
    QPointer<QWidget> control;
    QRect geometry;
    std::optional<QString> caption;
    bool hidden = false;
};
