/*
 * Builds a menu for one column header and runs it until the user picks an entry or dismisses it.
 * exec turns the mouse position into a logical column, and fill adds the entries for it. Enabled
 * states and ticks are read from the header once, while filling, so a filled menu describes that
 * moment only. The entries themselves act on the view, which is also the context of their
 * connections.
 */
#include "TGridHeaderMenu.h"

#include "TFieldGridView.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>

namespace TGridHeaderMenu {

void fill(QMenu* menu, TFieldGridView* view, int section)
{
    QHeaderView* header = view->horizontalHeader();
    QAction* ascending = menu->addAction(QCoreApplication::translate("TGridHeaderMenu", "升序排序"));
    QAction* descending = menu->addAction(QCoreApplication::translate("TGridHeaderMenu", "降序排序"));
    QAction* unsorted = menu->addAction(QCoreApplication::translate("TGridHeaderMenu", "清除排序"));
    ascending->setEnabled(section >= 0);
    descending->setEnabled(section >= 0);
    // Column -1 stands for no sorting, both in the sort indicator read here and in the
    // sortByColumn call that clears it.
    unsorted->setEnabled(header->sortIndicatorSection() >= 0);
    QObject::connect(ascending, &QAction::triggered, view,
                     [view, section] { view->sortByColumn(section, Qt::AscendingOrder); });
    QObject::connect(descending, &QAction::triggered, view,
                     [view, section] { view->sortByColumn(section, Qt::DescendingOrder); });
    QObject::connect(unsorted, &QAction::triggered, view,
                     [view] { view->sortByColumn(-1, Qt::AscendingOrder); });
    menu->addSeparator();
    QAction* bestWidth = menu->addAction(QCoreApplication::translate("TGridHeaderMenu", "最佳宽度"));
    bestWidth->setEnabled(section >= 0);
    QObject::connect(bestWidth, &QAction::triggered, view, [view, section] { view->resizeColumnToContents(section); });

    QMenu* chooser = menu->addMenu(QCoreApplication::translate("TGridHeaderMenu", "列选择"));
    // Counts fixed columns too: with one fixed and one customisable column shown, the count is 2
    // and the customisable one may still be hidden.
    int shownCount = 0;
    for (int i = 0; i < header->count(); ++i)
        shownCount += header->isSectionHidden(i) ? 0 : 1;
    for (int visual = 0; visual < header->count(); ++visual) {
        // Entries follow the order on screen, while viewColumns and the hidden flags go by logical
        // column.
        const int column = header->logicalIndex(visual);
        const TViewColumn& definition = view->viewColumns().at(column);
        if (!definition.customisable)
            continue;
        QAction* toggle = chooser->addAction(definition.caption);
        toggle->setCheckable(true);
        toggle->setChecked(!header->isSectionHidden(column));
        // The last column shown stays, or the list could not be reached any more.
        toggle->setEnabled(!toggle->isChecked() || shownCount > 1);
        // Connected after setChecked, so setting the initial tick does not call setColumnShown.
        QObject::connect(toggle, &QAction::toggled, view,
                         [view, column](bool shown) { view->setColumnShown(column, shown); });
    }
}

void exec(TFieldGridView* view, const QPoint& position)
{
    QHeaderView* header = view->horizontalHeader();
    QMenu menu(view);
    // Past the last column logicalIndexAt gives -1, which leaves the entries that need a column
    // disabled.
    fill(&menu, view, header->logicalIndexAt(position));
    menu.exec(header->viewport()->mapToGlobal(position));
}

} // namespace TGridHeaderMenu
