/*
 * Paints a panel as one flat colour with a one-pixel border.
 */
#include "TFlatPanel.h"

#include <QPainter>

TFlatPanel::TFlatPanel(QWidget* parent)
    : QFrame(parent)
{
    // Keeps a layout's contents off the border.
    setContentsMargins(1, 1, 1, 1);
}

void TFlatPanel::setColor(const QColor& color)
{
    FColor = color;
    update();
}

void TFlatPanel::setBorderColor(const QColor& color)
{
    FBorderColor = color;
    update();
}

void TFlatPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), FColor);
    painter.setPen(FBorderColor);
    // A one-pixel pen draws one pixel beyond the rectangle's size, hence the -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
