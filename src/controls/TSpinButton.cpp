/*
 * Wraps a QToolButton that fills the widget and is set not to take the focus itself: its press
 * goes through BtnMouseDown, which may move the focus, and its click is passed on as OnUpClick.
 */
#include "TSpinButton.h"

#include <QPixmap>
#include <QToolButton>

namespace {

bool canTakeFocus(const QWidget* widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisible()
           && !widget->hasFocus();
}

} // namespace

TSpinButton::TSpinButton(QWidget* parent)
    : QWidget(parent)
    , FFocusedButton(new QToolButton(this))
{
    setMinimumWidth(MinWidth);
    FFocusedButton->setFocusPolicy(Qt::NoFocus);
    FFocusedButton->setCursor(Qt::ArrowCursor);
    // QAbstractButton reacts to the left button only, so a right click neither
    // moves the focus nor clicks.
    connect(FFocusedButton, &QToolButton::pressed, this, &TSpinButton::BtnMouseDown);
    // Qt emits pressed before clicked, so a listener of OnUpClick runs after the focus has moved.
    connect(FFocusedButton, &QToolButton::clicked, this, [this] { emit OnUpClick(this); });
    resize(20, 25);
}

void TSpinButton::setUpGlyph(const QPixmap& glyph)
{
    if (glyph.isNull())
        return;
    FFocusedButton->setIcon(QIcon(glyph));
    FFocusedButton->setIconSize(glyph.size());
}

void TSpinButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FFocusedButton->setGeometry(rect());
}

void TSpinButton::BtnMouseDown()
{
    // A control that already has the focus falls through to this widget, which under QWidget's
    // default Qt::NoFocus policy does not take it either.
    if (FFocusControl && canTakeFocus(FFocusControl))
        FFocusControl->setFocus(Qt::MouseFocusReason);
    else if (canTakeFocus(this))
        setFocus(Qt::MouseFocusReason);
}
