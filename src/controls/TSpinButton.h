// The button half of TBtnEditA: one push button filling a small container, that
// hands the focus to its focus control when pressed and reports its clicks.
#pragma once

#include <QPointer>
#include <QWidget>

class QPixmap;
class QToolButton;

class TSpinButton : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSpinButton)

public:
    static constexpr int MinWidth = 15;

    explicit TSpinButton(QWidget* parent = nullptr);

    // The widget that takes the focus when the button is pressed; forgotten
    // when it is destroyed.
    void setFocusControl(QWidget* control) { FFocusControl = control; }

    // Copies a picture into the button; a null picture changes nothing.
    void setUpGlyph(const QPixmap& glyph);
    QToolButton* button() const { return FFocusedButton; }

signals:
    void OnUpClick(TSpinButton* sender);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BtnMouseDown();

    QToolButton* FFocusedButton;
    QPointer<QWidget> FFocusControl;
};
