// Which layout holds each widget its container lays out, found with one walk
// of each container's layouts however many of its widgets are asked about.
// Layouts that gain or lose items after a walk are not seen again.
#pragma once

#include <QHash>
#include <QSet>

class QLayout;
class QWidget;

class TLayoutHolders
{
public:
    // The layout of widget's container, where that layout places widget,
    // directly or through a layout inside it; otherwise null.
    QLayout* placing(const QWidget* widget);
    // The layout that holds widget as an item: placing(widget) or a layout
    // inside it; otherwise null.
    QLayout* holder(const QWidget* widget);

private:
    void walk(QLayout* layout);

    QSet<const QWidget*> FWalked; // containers
    QHash<const QWidget*, QLayout*> FHolders;
};
