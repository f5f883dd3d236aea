// Which designer control class a live Qt widget stands for, and which of the
// store's caption columns holds its caption.
#pragma once

#include <QString>

class QWidget;

namespace TControlClasses {

enum class TCaptionColumn { None, Caption, zdCaption };

struct TControlClass
{
    QString name; // empty when the widget is no control
    TCaptionColumn captionColumn = TCaptionColumn::None;
    // Whether the controls inside it belong to the window's design too
    // (group boxes do; the inner parts of an editor do not).
    bool holdsControls = false;
};

// The class the widget is registered as: the one its ClassProperty names,
// otherwise the one the built-in mapping gives its Qt class.
TControlClass classOf(const QWidget* widget);

} // namespace TControlClasses
