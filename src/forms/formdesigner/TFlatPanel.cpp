/*
 * Fills the panel with one colour and draws a one-pixel frame on its edge, repainting whenever the
 * colour is set.
 */
#include "TFlatPanel.h"

#include <QPainter>

namespace {

// The application workspace's colour.
const QColor BorderColor(0xAB, 0xAB, 0xAB);

} // namespace

TFlatPanel::TFlatPanel(QWidget* parent)
    : QFrame(parent)
{
    // Keeps a layout's children off the frame.
    setContentsMargins(1, 1, 1, 1);
}

void TFlatPanel::setColor(const QColor& color)
{
    FColor = color;
    update();
}

void TFlatPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), FColor);
    painter.setPen(BorderColor);
    // A one-pixel pen draws one pixel beyond the given width and height, so the rectangle is
    // shrunk to keep the right and bottom lines inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
