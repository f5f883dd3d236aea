#include "designer/TDesignState.h"

#include "designer/TGrabHandle.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

constexpr char DesigningProperty[] = "_vellmark_designing";
constexpr char SavedFocusPolicyProperty[] = "_vellmark_focusPolicy";
constexpr char WindowedProperty[] = "_vellmark_windowed";

// Setting a widget's focus policy sets its focus proxy's too (an editable combo
// box and a spin box pass focus on to their line edit). Widgets are therefore
// set from the far end of the longest proxy chain on, so that each keeps the
// value meant for it.
int ProxyChainLength(const QWidget* Widget)
{
    int length = 0;
    for (const QWidget* proxy = Widget->focusProxy(); proxy; proxy = proxy->focusProxy())
        ++length;
    return length;
}

void SortForFocusPolicies(QList<QWidget*>& Widgets)
{
    std::stable_sort(Widgets.begin(), Widgets.end(), [](const QWidget* a, const QWidget* b) {
        return ProxyChainLength(a) > ProxyChainLength(b);
    });
}

// Qt focuses a pressed widget before any event filter sees the press, so a
// designed widget must not accept focus at all, or a click the hook consumes
// would still leave a caret in it.
void TakeFocusAway(const QList<QWidget*>& Widgets)
{
    for (QWidget* widget : Widgets) {
        if (!widget->property(SavedFocusPolicyProperty).isValid())
            widget->setProperty(SavedFocusPolicyProperty, static_cast<int>(widget->focusPolicy()));
    }
    for (QWidget* widget : Widgets) {
        widget->setFocusPolicy(Qt::NoFocus);
        if (widget->hasFocus())
            widget->clearFocus();
    }
}

void GiveFocusBack(QList<QWidget*> Widgets)
{
    SortForFocusPolicies(Widgets);
    for (QWidget* widget : std::as_const(Widgets)) {
        const QVariant saved = widget->property(SavedFocusPolicyProperty);
        widget->setFocusPolicy(static_cast<Qt::FocusPolicy>(saved.toInt()));
        widget->setProperty(SavedFocusPolicyProperty, QVariant());
    }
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
    QList<QWidget*> widgets{Control};
    if (HasWorkingParts(Control))
        CollectWorkingParts(Control, widgets);
    TakeFocusAway(widgets);
}

void LeaveDesignState(QWidget* Top)
{
    QList<QWidget*> widgets = Top->findChildren<QWidget*>();
    widgets.prepend(Top);
    QList<QWidget*> withSavedPolicy;
    for (QWidget* widget : std::as_const(widgets)) {
        if (widget->property(DesigningProperty).isValid())
            widget->setProperty(DesigningProperty, QVariant());
        if (widget->property(SavedFocusPolicyProperty).isValid())
            withSavedPolicy.append(widget);
    }
    GiveFocusBack(withSavedPolicy);
}

bool InDesignState(const QWidget* Control)
{
    return Control->property(DesigningProperty).toBool();
}

bool IsWindowedControl(const QWidget* Control)
{
    const QVariant marked = Control->property(WindowedProperty);
    return !marked.isValid() || marked.toBool();
}

void SetWindowedControl(QWidget* Control, bool Windowed)
{
    Control->setProperty(WindowedProperty, Windowed);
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
