// Tab order mode of the form layout designer: a badge over each control of the
// design panel that Tab reaches, numbered by clicks in turn, each click a step
// of the session. Surrogates keep the tabOrder a save writes; the tab order is
// always the one the host's framework makes of those values (TTabPlacing.h), so
// that what the badges show is what the window shows when it opens again.
#include "TfrmDesignForm.h"
#include "ui_TfrmDesignForm.h"

#include "TDesignCommands.h"
#include "TSurrogateControls.h"
#include "TTabOrder.h"
#include "TTabOrderBadges.h"
#include "design/TTabPlacing.h"

#include "designer/TDesignerHook.h"

#include <QHash>
#include <QUndoStack>

#include <algorithm>

namespace {

// Windowed surrogates have a place in the tab order.
bool inTabOrder(const QWidget* surrogate)
{
    return surrogate->property(TSurrogate::TabOrderProperty).isValid();
}

// Of those, the kinds that take their place from their row.
bool takesTabOrder(const QWidget* surrogate)
{
    return surrogate->property(TSurrogate::TabOrderValueProperty).isValid();
}

} // namespace

TTabOrderState TfrmDesignForm::tabOrderState() const
{
    TTabOrderState state;
    QList<QWidget*> chained;
    for (QWidget* surrogate : surrogates())
        if (inTabOrder(surrogate))
            chained << surrogate;
    std::stable_sort(chained.begin(), chained.end(), [](const QWidget* a, const QWidget* b) {
        return a->property(TSurrogate::TabOrderProperty).toInt() < b->property(TSurrogate::TabOrderProperty).toInt();
    });
    for (QWidget* surrogate : std::as_const(chained)) {
        state.order << surrogate;
        if (takesTabOrder(surrogate))
            state.values.append({surrogate, surrogate->property(TSurrogate::TabOrderValueProperty).toInt()});
    }
    state.numbered = FTabNumbered;
    return state;
}

void TfrmDesignForm::setTabOrderState(const TTabOrderState& state)
{
    for (const auto& [control, value] : state.values)
        if (control)
            control->setProperty(TSurrogate::TabOrderValueProperty, value);
    QList<QWidget*> ordered;
    ordered.reserve(state.order.size());
    for (const QPointer<QWidget>& control : state.order)
        ordered << control.data();
    TTabOrder::chain(ordered);
    FTabNumbered = state.numbered;
    showTabOrderBadges();
}

void TfrmDesignForm::placeTabOrder()
{
    QList<QWidget*> built;
    QList<qsizetype> places;
    for (QWidget* surrogate : surrogates()) {
        if (!inTabOrder(surrogate))
            continue;
        const std::optional<int> value =
            takesTabOrder(surrogate)
                ? std::optional<int>(surrogate->property(TSurrogate::TabOrderValueProperty).toInt())
                : std::nullopt;
        places << TTabPlacing::placeOf(value, built.size());
        built << surrogate;
    }
    QList<QWidget*> ordered;
    ordered.reserve(built.size());
    for (const qsizetype at : TTabPlacing::orderAfterPlacing(places))
        ordered << built.at(at);
    TTabOrder::chain(ordered);
    showTabOrderBadges();
}

bool TfrmDesignForm::tabOrderMode() const
{
    return FTabOrderBadges != nullptr;
}

void TfrmDesignForm::setTabOrderMode(bool on)
{
    if (on && !DesignHook)
        on = false;
    ui->actTabOrder->setChecked(on);
    if (on == tabOrderMode())
        return;
    if (!on) {
        delete FTabOrderBadges;
        return;
    }
    // A new round of numbering starts with the first control clicked.
    FTabNumbered = 0;
    FTabOrderBadges = new TTabOrderBadges(ui->panel_container);
    connect(FTabOrderBadges, &TTabOrderBadges::clicked, this, &TfrmDesignForm::numberInTabOrder);
    showTabOrderBadges();
}

void TfrmDesignForm::numberInTabOrder(QWidget* control)
{
    if (!tabOrderMode() || !control || !takesTabOrder(control))
        return;
    // The controls by the order they were built in, where the framework's
    // placing starts from.
    QList<QWidget*> built;
    QHash<const QWidget*, qsizetype> builtAt;
    for (QWidget* surrogate : surrogates()) {
        if (!inTabOrder(surrogate))
            continue;
        builtAt.insert(surrogate, built.size());
        built << surrogate;
    }
    const TTabOrderState before = tabOrderState();
    TTabOrder::TNumbering numbering{{}, before.numbered};
    for (const QPointer<QWidget>& surrogate : before.order)
        numbering.order << builtAt.value(surrogate.data());
    const TTabOrder::TNumbering next = TTabOrder::numberNext(numbering, builtAt.value(control));
    if (next.order == numbering.order) {
        // Already the next one: numbered, and nothing changed to undo.
        FTabNumbered = next.numbered;
        showTabOrderBadges();
        return;
    }
    TTabOrderState after;
    after.numbered = next.numbered;
    for (const qsizetype at : next.order)
        after.order << built.at(at);
    const QList<int> values = TTabPlacing::tabOrdersFor(next.order);
    for (qsizetype at = 0; at < built.size(); ++at)
        if (takesTabOrder(built.at(at)))
            after.values.append({built.at(at), values.at(at)});
    FUndoStack->push(new TTabOrderCommand(this, before, after, tr("设置Tab顺序")));
}

void TfrmDesignForm::showTabOrderBadges()
{
    if (!FTabOrderBadges)
        return;
    // The controls that Tab reaches on the window: those of the design panel,
    // numbered from 1 in their order.
    const TTabOrderState state = tabOrderState();
    QList<TTabOrderBadges::TBadge> badges;
    int number = 0;
    for (qsizetype at = 0; at < state.order.size(); ++at) {
        QWidget* control = state.order.at(at);
        if (!control || control->parentWidget() != ui->panel_container || control->isHidden())
            continue;
        const TTabOrderBadges::TKind kind = !takesTabOrder(control) ? TTabOrderBadges::TKind::Fixed
                                            : at < state.numbered    ? TTabOrderBadges::TKind::Numbered
                                                                     : TTabOrderBadges::TKind::Unnumbered;
        badges << TTabOrderBadges::TBadge{control, ++number, kind};
    }
    FTabOrderBadges->setBadges(badges);
}
