/*
 * Lets a stored design move widgets that Qt layouts would otherwise keep placing. The constructor
 * settles the form, compares the controls that sit in layouts with their design, and turns off the
 * layout of a container once one of its controls is moved, or turns it on again when none is any
 * more. That state lives in two dynamic properties on the widgets, so it outlasts this object and
 * a later one can undo it. designedPosition then tells where a control goes in its parent. finish
 * reads where the fields are and whether they are hidden, so it has to come after the design was
 * applied to them.
 */
#include "TLiveLayouts.h"

#include "TDynamicProperty.h"

#include <QFormLayout>
#include <QLayout>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

// Set on a container that left its layout: the minimum size it had before.
const char LeftLayoutProperty[] = "vellmarkLeftLayoutMinimumSize";
// Set on each widget of such a container: where the layout had placed it in its parent.
const char LaidOutProperty[] = "vellmarkLaidOutGeometry";

bool hasLeft(const QWidget* container)
{
    // The property is a flag as well as a value: a stored minimum size of 0 by 0 is still a valid
    // variant.
    return dynamicProperty(container, LeftLayoutProperty).isValid();
}

// Whether a layout its container keeps places widget.
bool isPlacedByKeptLayout(TLayoutHolders& holders, const QWidget* widget)
{
    // The layout is asked for first, as a widget without a parent has nothing to pass to hasLeft.
    return holders.placing(widget) && !hasLeft(widget->parentWidget());
}

// Goes down into nested layouts, whose widgets are children of the same container, but not into
// the widgets' own layouts. Spacers are passed over.
void placedWidgets(QLayout* layout, QList<QWidget*>& found)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* widget = item->widget())
            found << widget;
        else if (QLayout* inner = item->layout())
            placedWidgets(inner, found);
    }
}

// What showing does to a widget before its children: polishes it, sizes it
// to what it asks for where nobody sized it and no layout places it, and
// lays out its contents. A widget that is not shown takes no resize events,
// so its layout is laid anew for the size the widget has now.
void layOut(QWidget* widget)
{
    const bool shown = widget->isVisible();
    if (!shown) {
        // Polishing comes before sizing, since style and fonts decide the size a widget asks for.
        widget->ensurePolished();
        const QWidget* parent = widget->parentWidget();
        if (!widget->testAttribute(Qt::WA_Resized) && (widget->isWindow() || !parent->layout())) {
            widget->adjustSize();
            // adjustSize sets this attribute as any resize does. Clearing it keeps the widget
            // marked as sized by nobody, so the next settling fits it again.
            widget->setAttribute(Qt::WA_Resized, false);
        }
    }
    if (QLayout* layout = widget->layout()) {
        // activate does nothing on a layout that counts as up to date, nor on one that leave has
        // disabled.
        if (!shown)
            layout->invalidate();
        layout->activate();
    }
}

void layOutTree(QWidget* widget)
{
    // The parent goes first, because its layout gives the children the sizes they then lay out
    // their contents in.
    layOut(widget);
    for (QObject* child : widget->children())
        if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow())
            layOutTree(static_cast<QWidget*>(child));
}

// The container stops reflowing: its widgets stay where the layout placed
// them until the design places them. Where a layout that is kept places the
// container itself, it keeps at least the size it has.
void leave(TLayoutHolders& holders, QWidget* container)
{
    QList<QWidget*> placed;
    placedWidgets(container->layout(), placed);
    // Recorded while the widgets still stand where the layout put them; codedGeometry and
    // laidOutPosition rely on it once the design has moved them.
    for (QWidget* widget : placed)
        widget->setProperty(LaidOutProperty, widget->geometry());
    // Has to be saved before the next step raises it, as rejoin restores this value.
    container->setProperty(LeftLayoutProperty, container->minimumSize());
    // A container of 300 by 200 with a minimum of 0 by 250 gets a minimum of 300 by 250.
    if (isPlacedByKeptLayout(holders, container))
        container->setMinimumSize(container->size().expandedTo(container->minimumSize()));
    // Disabling keeps the items in the layout, so rejoin can still list them and turn it back on.
    container->layout()->setEnabled(false);
}

void rejoin(QWidget* container)
{
    QList<QWidget*> placed;
    placedWidgets(container->layout(), placed);
    // Setting an invalid variant removes a dynamic property. The minimum size below is likewise
    // read before its property goes, after which hasLeft is false.
    for (QWidget* widget : placed)
        widget->setProperty(LaidOutProperty, QVariant());
    container->setMinimumSize(dynamicProperty(container, LeftLayoutProperty).toSize());
    container->setProperty(LeftLayoutProperty, QVariant());
    container->layout()->setEnabled(true);
    // This only marks the layout as out of date; the widgets return to their places when the
    // constructor settles the form again.
    container->layout()->invalidate();
}

QPoint designedTopLeft(const TControlRecord& record)
{
    return {TLiveForm::onScreen(record.controlLeft), TLiveForm::onScreen(record.controlTop)};
}

// Where the layout places widget in its parent.
QPoint laidOutPosition(const QWidget* widget)
{
    const QVariant laidOut = dynamicProperty(widget, LaidOutProperty);
    return laidOut.isValid() ? laidOut.toRect().topLeft() : widget->pos();
}

} // namespace

void TLiveLayouts::settle(QWidget* form)
{
    QList<QWidget*> above;
    // Prepending puts the outermost ancestor first, as each layout sets the size the next one
    // works in. The walk ends with the window.
    for (QWidget* w = form; !w->isWindow() && w->parentWidget(); w = w->parentWidget())
        above.prepend(w->parentWidget());
    for (QWidget* widget : above)
        layOut(widget);
    layOutTree(form);
}

QRect TLiveLayouts::codedGeometry(QWidget* form, const QWidget* widget)
{
    const QVariant laidOut = dynamicProperty(widget, LaidOutProperty);
    if (!laidOut.isValid())
        return {widget->mapTo(form, QPoint(0, 0)), widget->size()};
    // The recorded rectangle is in the parent's coordinates, so it is mapped from the parent and
    // not from the widget, which may have been moved since.
    const QRect inParent = laidOut.toRect();
    return {widget->parentWidget()->mapTo(form, inParent.topLeft()), inParent.size()};
}

bool TLiveLayouts::placeAny(const QList<TDesignedControl>& designed)
{
    TLayoutHolders holders;
    return placeAny(holders, designed);
}

bool TLiveLayouts::placeAny(TLayoutHolders& holders, const QList<TDesignedControl>& designed)
{
    return std::any_of(designed.begin(), designed.end(),
                       [&holders](const TDesignedControl& d) { return holders.placing(d.control.widget) != nullptr; });
}

TLiveLayouts::TLiveLayouts(QWidget* form, const QList<TDesignedControl>& designed, const QHash<QString, QRect>& coded)
    : FForm(form)
    , FCoded(coded)
{
    // Filled for all controls before any comparison, since isMoved looks for anchors among them.
    for (const TDesignedControl& d : designed) {
        FDesigned.insert(d.control.widget, d.record);
        FOrder << d.control.widget;
    }
    if (!placeAny(FHolders, designed))
        return;
    // isMoved reads positions and sizes, which mean nothing until the layouts have run.
    settle(form);

    QList<QWidget*> containers;
    QHash<QWidget*, bool> moved;
    for (const TDesignedControl& d : designed) {
        if (!FHolders.placing(d.control.widget))
            continue;
        QWidget* container = d.control.widget->parentWidget();
        if (!moved.contains(container))
            containers << container;
        // One moved control is enough for its whole container: of three with only the second
        // moved, the value goes false, true, true. A true value is kept without asking again.
        moved[container] = moved.value(container) || isMoved(d);
    }
    bool rejoined = false;
    // Rejoining comes before leaving: the layouts turned on again can shift other widgets, and
    // leave has to record the places that hold after that.
    for (QWidget* container : containers)
        if (!moved.value(container) && hasLeft(container)) {
            rejoin(container);
            rejoined = true;
        }
    if (rejoined)
        settle(form);
    // A container that left earlier is not left again, as that would record designed places over
    // those the layout gave.
    for (QWidget* container : containers)
        if (moved.value(container) && !hasLeft(container))
            leave(FHolders, container);
    // A container that left its layout inside another that left too takes
    // its designed size, whatever size it had.
    for (QWidget* container : containers)
        if (hasLeft(container) && !isPlacedByKeptLayout(FHolders, container))
            container->setMinimumSize(dynamicProperty(container, LeftLayoutProperty).toSize());
}

const QWidget* TLiveLayouts::anchorOf(const QWidget* widget) const
{
    // Finds the nearest ancestor with a design. Panels without one are passed over, and reaching
    // the form gives null.
    for (const QWidget* w = widget->parentWidget(); w && w != FForm; w = w->parentWidget())
        if (FDesigned.contains(w))
            return w;
    return nullptr;
}

bool TLiveLayouts::isMoved(const TDesignedControl& d) const
{
    const TControlRecord& record = *d.record;
    const QWidget* widget = d.control.widget;
    QRect reference;
    // The geometry kept from registration is preferred; today's layout serves only for controls it
    // does not cover.
    if (const auto coded = FCoded.constFind(record.controlName.toLower()); coded != FCoded.cend()) {
        reference = *coded;
    } else {
        const QWidget* anchor = anchorOf(widget);
        const QWidget* base = anchor ? anchor : FForm;
        const QPoint origin = anchor ? designedTopLeft(*FDesigned.value(anchor)) : QPoint();
        // An anchor designed at (100, 50) with the widget laid out at (10, 8) inside it gives
        // (110, 58). A control that merely goes along with its moved anchor so does not count as
        // moved itself.
        reference = QRect(origin + widget->parentWidget()->mapTo(base, laidOutPosition(widget)), widget->size());
        // The widget may have its designed size by now, so the size the layout gave it is used
        // where it was recorded.
        if (const QVariant laidOut = dynamicProperty(widget, LaidOutProperty); laidOut.isValid())
            reference.setSize(laidOut.toRect().size());
    }
    if (designedTopLeft(record) != reference.topLeft())
        return true;
    // A size counts only when both sides are positive: 0 by 25 is no change, whatever size the
    // widget has.
    return record.controlWidth > 0 && record.controlHeight > 0
           && QSize(record.controlWidth, record.controlHeight) != reference.size();
}

std::optional<QPoint> TLiveLayouts::designedPosition(const QWidget* widget) const
{
    if (isPlacedByKeptLayout(FHolders, widget))
        return std::nullopt;
    const QWidget* anchor = anchorOf(widget);
    const QWidget* base = anchor ? anchor : FForm;
    // Both places are relative to the form, so their difference is the place in the anchor: (110,
    // 58) less (100, 50) is (10, 8). widget has to be one of the controls given to the
    // constructor.
    const QPoint inBase =
        designedTopLeft(*FDesigned.value(widget)) - (anchor ? designedTopLeft(*FDesigned.value(anchor)) : QPoint());
    const QWidget* parent = widget->parentWidget();
    // Panels without a design may lie between the two; with the parent at (4, 4) in the anchor,
    // (10, 8) becomes (6, 4).
    return parent == base ? inBase : parent->mapFrom(base, inBase);
}

void TLiveLayouts::finish() const
{
    for (const QWidget* field : FOrder) {
        auto* rows = qobject_cast<QFormLayout*>(FHolders.holder(field));
        if (!rows)
            continue;
        int row = -1;
        // The role is left untouched for a widget the layout does not find, and this starting
        // value then leads to no label.
        QFormLayout::ItemRole role = QFormLayout::SpanningRole;
        rows->getWidgetPosition(const_cast<QWidget*>(field), &row, &role);
        const QLayoutItem* item = role == QFormLayout::FieldRole ? rows->itemAt(row, QFormLayout::LabelRole) : nullptr;
        QWidget* label = item ? item->widget() : nullptr;
        if (!label)
            continue;
        const bool designedLabel = FDesigned.contains(label);
        // isHidden tells whether the field itself was hidden; isVisible would be false for each
        // field of a form not yet shown.
        if (field->isHidden())
            label->hide();
        else if (!designedLabel)
            label->show();
        // Keeps the label's laid out distance from its field: label (5, 12), field (80, 10) and
        // now (200, 40) put the label at (125, 42). A layout that is kept places the label itself.
        if (!designedLabel && hasLeft(field->parentWidget()))
            label->move(laidOutPosition(label) + field->pos() - laidOutPosition(field));
    }
}
