// Tab order mode of the form layout designer: a badge over each control of the
// design panel that Tab reaches, numbered by clicks in turn, each click a step
// of the session. The design document keeps the tabOrder a save writes; the
// tab order is always the one the host side makes of those values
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
    QList<std::optional<int>> positions;
    for (QWidget* surrogate : surrogates()) {
        if (!inTabOrder(surrogate))
            continue;
        positions << FDocument->tabPosition(FPlaces.value(surrogate));
        built << surrogate;
    }
    QList<QWidget*> ordered;
    ordered.reserve(built.size());
    for (const qsizetype at : TTabPlacing::order(positions))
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
    // The controls whose tabOrder the design sets are numbered among
    // themselves; the others stay where they are in the tab order.
    const QList<QWidget*> ordered = tabOrdered();
    TTabOrder::TNumbering numbering{{}, FDocument->tabNumbered()};
    for (const QWidget* surrogate : ordered)
        if (const qsizetype place = FPlaces.value(surrogate); FDocument->values(place)[lcTabOrder].isValid())
            numbering.order << place;
    const TTabOrder::TNumbering next = TTabOrder::numberNext(numbering, clicked);
    if (next.order == numbering.order) {
        // Already the next one: numbered, and nothing changed to undo.
        FDocument->setTabNumbered(next.numbered);
        return;
    }
    // Each takes its position in the new order as its tabOrder.
    TTabOrderCommand::TState before{{}, numbering.numbered};
    TTabOrderCommand::TState after{{}, next.numbered};
    auto numbered = next.order.cbegin();
    for (qsizetype position = 0; position < ordered.size(); ++position) {
        if (!FDocument->values(FPlaces.value(ordered.at(position)))[lcTabOrder].isValid())
            continue;
        const qsizetype place = *numbered++;
        before.values.append({place, FDocument->values(place)[lcTabOrder].toInt()});
        after.values.append({place, int(position)});
    }
    FUndoStack->push(new TTabOrderCommand(FDocument.get(), before, after, tr("设置Tab顺序")));
}

void TfrmDesignForm::showTabOrderBadges()
{
    if (!FTabOrderBadges)
        return;
    // The controls that Tab reaches on the window: those of the design panel,
    // numbered from 1 in their order. The numbered ones of this round are the
    // first whose tabOrder the design sets.
    const QList<QWidget*> ordered = tabOrdered();
    const qsizetype numbered = FDocument->tabNumbered();
    QList<TTabOrderBadges::TBadge> badges;
    int number = 0;
    qsizetype settable = 0;
    for (QWidget* control : ordered) {
        const bool takes = FDocument->values(FPlaces.value(control))[lcTabOrder].isValid();
        const bool numberedNow = takes && settable++ < numbered;
        if (control->parentWidget() != ui->panel_container || control->isHidden())
            continue;
        const TTabOrderBadges::TKind kind = !takes        ? TTabOrderBadges::TKind::Fixed
                                            : numberedNow ? TTabOrderBadges::TKind::Numbered
                                                          : TTabOrderBadges::TKind::Unnumbered;
        badges << TTabOrderBadges::TBadge{control, ++number, kind};
    }
    FTabOrderBadges->setBadges(badges);
}
