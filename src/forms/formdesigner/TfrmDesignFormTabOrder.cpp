// Tab order mode of the form layout designer: a badge over each control of the
// design panel that Tab reaches, numbered by clicks in turn, each click a step
// of the session. The design document keeps the tabOrder a save writes; the
// tab order is always the one the host's framework makes of those values
// (TTabPlacing.h), so that what the badges show is what the window shows when
// it opens again.
#include "TfrmDesignForm.h"
#include "ui_TfrmDesignForm.h"

#include "TDesignCommands.h"
#include "TSurrogateControls.h"
#include "TTabOrder.h"
#include "TTabOrderBadges.h"
#include "design/TTabPlacing.h"

#include "design/TFormDesignDocument.h"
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

} // namespace

QList<QWidget*> TfrmDesignForm::tabOrdered() const
{
    QList<QWidget*> chained;
    for (QWidget* surrogate : surrogates())
        if (inTabOrder(surrogate))
            chained << surrogate;
    std::stable_sort(chained.begin(), chained.end(), [](const QWidget* a, const QWidget* b) {
        return a->property(TSurrogate::TabOrderProperty).toInt() < b->property(TSurrogate::TabOrderProperty).toInt();
    });
    return chained;
}

void TfrmDesignForm::placeTabOrder()
{
    QList<QWidget*> built;
    QList<qsizetype> places;
    for (QWidget* surrogate : surrogates()) {
        if (!inTabOrder(surrogate))
            continue;
        const QVariant value = FDocument->values(FPlaces.value(surrogate))[lcTabOrder];
        places << TTabPlacing::placeOf(value.isValid() ? std::optional<int>(value.toInt()) : std::nullopt,
                                       built.size());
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
    FDocument->setTabNumbered(0);
    FTabOrderBadges = new TTabOrderBadges(ui->panel_container);
    connect(FTabOrderBadges, &TTabOrderBadges::clicked, this, &TfrmDesignForm::numberInTabOrder);
    showTabOrderBadges();
}

void TfrmDesignForm::numberInTabOrder(QWidget* control)
{
    const qsizetype clicked = placeOf(control);
    if (!tabOrderMode() || clicked < 0 || !FDocument->values(clicked)[lcTabOrder].isValid())
        return;
    // The controls by the order they were built in, where the framework's
    // placing starts from.
    QList<qsizetype> built;
    QHash<const QWidget*, qsizetype> builtAt;
    for (QWidget* surrogate : surrogates()) {
        if (!inTabOrder(surrogate))
            continue;
        builtAt.insert(surrogate, built.size());
        built << FPlaces.value(surrogate);
    }
    TTabOrder::TNumbering numbering{{}, FDocument->tabNumbered()};
    for (const QWidget* surrogate : tabOrdered())
        numbering.order << builtAt.value(surrogate);
    const TTabOrder::TNumbering next = TTabOrder::numberNext(numbering, builtAt.value(control));
    if (next.order == numbering.order) {
        // Already the next one: numbered, and nothing changed to undo.
        FDocument->setTabNumbered(next.numbered);
        return;
    }
    TTabOrderCommand::TState before{{}, numbering.numbered};
    TTabOrderCommand::TState after{{}, next.numbered};
    const QList<int> values = TTabPlacing::tabOrdersFor(next.order);
    for (qsizetype at = 0; at < built.size(); ++at) {
        const QVariant value = FDocument->values(built.at(at))[lcTabOrder];
        if (!value.isValid())
            continue;
        before.values.append({built.at(at), value.toInt()});
        after.values.append({built.at(at), values.at(at)});
    }
    FUndoStack->push(new TTabOrderCommand(FDocument.get(), before, after, tr("设置Tab顺序")));
}

void TfrmDesignForm::showTabOrderBadges()
{
    if (!FTabOrderBadges)
        return;
    // The controls that Tab reaches on the window: those of the design panel,
    // numbered from 1 in their order.
    const QList<QWidget*> ordered = tabOrdered();
    const qsizetype numbered = FDocument->tabNumbered();
    QList<TTabOrderBadges::TBadge> badges;
    int number = 0;
    for (qsizetype at = 0; at < ordered.size(); ++at) {
        QWidget* control = ordered.at(at);
        if (control->parentWidget() != ui->panel_container || control->isHidden())
            continue;
        const bool takes = FDocument->values(FPlaces.value(control))[lcTabOrder].isValid();
        const TTabOrderBadges::TKind kind = !takes             ? TTabOrderBadges::TKind::Fixed
                                            : at < numbered    ? TTabOrderBadges::TKind::Numbered
                                                               : TTabOrderBadges::TKind::Unnumbered;
        badges << TTabOrderBadges::TBadge{control, ++number, kind};
    }
    FTabOrderBadges->setBadges(badges);
}
