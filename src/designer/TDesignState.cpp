#include "designer/TDesignState.h"

#include "designer/TGrabHandle.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char DesigningProperty[] = "_vellmark_designing";
constexpr char SavedFocusPolicyProperty[] = "_vellmark_focusPolicy";

// Qt focuses a pressed widget before any event filter sees the press, so a
// designed widget must not accept focus at all, or a click the hook consumes
// would still leave a caret in it.
void TakeFocusAway(QWidget* Widget)
{
    if (!Widget->property(SavedFocusPolicyProperty).isValid()) {
        Widget->setProperty(SavedFocusPolicyProperty, static_cast<int>(Widget->focusPolicy()));
        Widget->setFocusPolicy(Qt::NoFocus);
    }
    if (Widget->hasFocus())
        Widget->clearFocus();
}

void GiveFocusBack(QWidget* Widget)
{
    const QVariant saved = Widget->property(SavedFocusPolicyProperty);
    if (!saved.isValid())
        return;
    Widget->setFocusPolicy(static_cast<Qt::FocusPolicy>(saved.toInt()));
    Widget->setProperty(SavedFocusPolicyProperty, QVariant());
}

void CollectWorkingParts(const QWidget* Widget, QList<QWidget*>& Parts)
{
    for (QObject* object : Widget->children()) {
        if (!object->isWidgetType())
            continue;
        auto* child = static_cast<QWidget*>(object);
        if (child->isWindow())
            continue;
        Parts.append(child);
        CollectWorkingParts(child, Parts);
    }
}

} // namespace

void EnterDesignState(QWidget* Control)
{
    Control->setProperty(DesigningProperty, true);
    TakeFocusAway(Control);
    if (!HasWorkingParts(Control))
        return;
    QList<QWidget*> parts;
    CollectWorkingParts(Control, parts);
    for (QWidget* part : parts)
        TakeFocusAway(part);
}

void LeaveDesignState(QWidget* Top)
{
    QList<QWidget*> widgets = Top->findChildren<QWidget*>();
    widgets.prepend(Top);
    for (QWidget* widget : widgets) {
        if (widget->property(DesigningProperty).isValid())
            widget->setProperty(DesigningProperty, QVariant());
        GiveFocusBack(widget);
    }
}

bool InDesignState(const QWidget* Control)
{
    return Control->property(DesigningProperty).toBool();
}

bool HasWorkingParts(const QWidget* Control)
{
    return qobject_cast<const QAbstractButton*>(Control) || qobject_cast<const QAbstractScrollArea*>(Control)
        || qobject_cast<const QAbstractSpinBox*>(Control) || qobject_cast<const QComboBox*>(Control)
        || qobject_cast<const QLineEdit*>(Control);
}

QList<QWidget*> ChildControls(const QWidget* Control)
{
    QList<QWidget*> controls;
    if (HasWorkingParts(Control))
        return controls;
    for (QObject* object : Control->children()) {
        if (!object->isWidgetType() || qobject_cast<TGrabHandle*>(object))
            continue;
        auto* child = static_cast<QWidget*>(object);
        if (!child->isWindow())
            controls.append(child);
    }
    return controls;
}

QWidget* DesignStateWidgetBehind(QWidget* Receiver)
{
    for (QWidget* widget = Receiver; widget; widget = widget->parentWidget()) {
        if (InDesignState(widget))
            return widget == Receiver || HasWorkingParts(widget) ? widget : nullptr;
        if (widget->isWindow())
            break;
    }
    return nullptr;
}
