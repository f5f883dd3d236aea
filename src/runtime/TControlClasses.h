// Which designer control class a live Qt widget stands for, and which of the
// store's caption columns holds its caption.
#pragma once

#include <QString>

class QWidget;

namespace TControlClasses {

enum class TCaptionColumn { None, Caption, zdCaption };

// The class the widget is registered as: the one its ClassProperty names,
// otherwise the one the built-in mapping gives its Qt class; empty when it
// is none of them.
QString classOf(const QWidget* widget);

// Whether the controls inside a widget of this class belong to the window's
// design too (group boxes do; the inner parts of an editor do not).
bool holdsControls(const QString& controlClass);

TCaptionColumn captionColumn(const QString& controlClass);

} // namespace TControlClasses
