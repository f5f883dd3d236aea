// A flat panel: one colour, framed by a thin flat border.
#pragma once

#include <QColor>
#include <QFrame>

class TFlatPanel : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFlatPanel)

public:
    explicit TFlatPanel(QWidget* parent = nullptr);

    QColor color() const { return FColor; }
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor FColor = QColor(0xF3, 0xF3, 0xF3);
};
