/*
 * Answers from a cache filled at the first question about a container, when one recursive walk
 * notes for each widget it meets the innermost layout holding it.
 */
#include "TLayoutHolders.h"

#include <QLayout>
#include <QWidget>

QLayout* TLayoutHolders::holder(const QWidget* widget)
{
    const QWidget* container = widget->parentWidget();
    if (!container || !container->layout())
        return nullptr;
    if (!FWalked.contains(container)) {
        // Marked whatever the walk finds, so a widget no layout places costs no second walk.
        FWalked.insert(container);
        walk(container->layout());
    }
    return FHolders.value(widget);
}

QLayout* TLayoutHolders::placing(const QWidget* widget)
{
    return holder(widget) ? widget->parentWidget()->layout() : nullptr;
}

void TLayoutHolders::walk(QLayout* layout)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* widget = item->widget())
            FHolders.insert(widget, layout);
        else if (QLayout* inner = item->layout())
            walk(inner);
    }
}
