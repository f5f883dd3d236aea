/*
 * Lists the panel's children that are tagged as lying on the lower panel, one row each with
 * caption and name. Child events on the panel queue one rebuild, which empties the tree and
 * refills it together with FControls, the guarded pointers that the rows index. Choosing or
 * activating a row goes back through that index to the control and emits a signal, unless the
 * control is gone.
 */
#include "THiddenControlsList.h"

#include "TSurrogateControls.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int ControlRole = Qt::UserRole;

} // namespace

THiddenControlsList::THiddenControlsList(QWidget* parent)
    : QWidget(parent)
    , FList(new QTreeWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* title = new QLabel(tr("隐藏的控件（双击显示）"), this);
    title->setObjectName(QStringLiteral("lb_hidden"));
    layout->addWidget(title);
    FList->setObjectName(QStringLiteral("lst_hidden"));
    FList->setColumnCount(2);
    FList->setHeaderLabels({tr("标题"), tr("名称")});
    FList->setRootIsDecorated(false);
    FList->setUniformRowHeights(true);
    FList->setSortingEnabled(true);
    FList->sortByColumn(1, Qt::AscendingOrder);
    FList->header()->setStretchLastSection(true);
    layout->addWidget(FList);

    connect(FList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (QWidget* control = controlOf(item))
            emit controlChosen(control);
    });
    connect(FList, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (QWidget* control = controlOf(item))
            emit showRequested(control);
    });
}

void THiddenControlsList::setPanel(QWidget* panel)
{
    // The filter comes off the former panel first, so that only the current one causes rebuilds.
    // The new panel must not be null.
    if (FPanel)
        FPanel->removeEventFilter(this);
    FPanel = panel;
    panel->installEventFilter(this);
    refresh();
}

QString THiddenControlsList::captionOf(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    return {};
}

void THiddenControlsList::refresh()
{
    // Cleared first, so that a call still queued finds nothing left to do after a direct refresh.
    FRefreshQueued = false;
    // Has to be read before the clearing below, because the row's index is resolved through
    // FControls.
    QWidget* current = controlOf(FList->currentItem());
    // With sorting on, rows would be moved while they are being added; they are sorted once, at
    // the end.
    FList->setSortingEnabled(false);
    FList->clear();
    FControls.clear();
    if (FPanel) {
        for (QObject* child : FPanel->children()) {
            auto* control = qobject_cast<QWidget*>(child);
            if (!control || !TSurrogate::onLowerPanel(control))
                continue;
            auto* item = new QTreeWidgetItem(FList, {captionOf(control).trimmed(), control->objectName()});
            // Sorting moves rows, so a row number cannot serve as the index: the third control
            // found holds 2 wherever its row ends up. Index and FControls entry must both be set
            // before the row becomes current, as that emits currentItemChanged, which looks the
            // control up.
            item->setData(0, ControlRole, FControls.size());
            FControls << control;
            if (control == current)
                FList->setCurrentItem(item);
        }
    }
    FList->setSortingEnabled(true);
}

QList<QWidget*> THiddenControlsList::controls() const
{
    QList<QWidget*> listed;
    // An entry is null when its control was destroyed and the queued rebuild has not run yet.
    for (int row = 0; row < FList->topLevelItemCount(); ++row)
        listed << controlOf(FList->topLevelItem(row));
    return listed;
}

bool THiddenControlsList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FPanel && (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved))
        refreshLater();
    return QWidget::eventFilter(watched, event);
}

void THiddenControlsList::refreshLater()
{
    // exchange() returns the former value, so several child events in a row queue a single
    // rebuild.
    if (std::exchange(FRefreshQueued, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (FRefreshQueued)
                refresh();
        },
        Qt::QueuedConnection);
}

QWidget* THiddenControlsList::controlOf(const QTreeWidgetItem* item) const
{
    // Null for no item, for an index out of range and for a control destroyed since the last
    // rebuild.
    return item ? FControls.value(item->data(0, ControlRole).toInt()).data() : nullptr;
}
