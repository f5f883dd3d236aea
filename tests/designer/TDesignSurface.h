// A small form to design in tests: a design panel of ordinary widgets, a lower
// panel with one more, and helpers that send real input events to widgets.
#pragma once

#include "designer/TGrabHandleDirect.h"

#include <QFrame>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TDesignerHook;
class TGrabHandle;

// Counts the input events that reach it, to tell whether the hook passed them on.
class TTestForm : public QWidget
{
    Q_OBJECT

public:
    int fKeyPresses = 0;
    int fMousePresses = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

// Counts the events that reach a widget past the application's filters.
class TEventCounter : public QObject
{
    Q_OBJECT

public:
    explicit TEventCounter(QWidget* watched);
    int fInput = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

struct TDesignSurface
{
    TDesignSurface();
    ~TDesignSurface();
    Q_DISABLE_COPY_MOVE(TDesignSurface)

    // A hook designing the surface as the designer window does it.
    TDesignerHook* startHook();

    TTestForm* form;
    QFrame* root;          // panel_container at (10, 10), 400 x 300
    QLineEdit* edtA;       // (20, 30) 60 x 20 on the root
    QLineEdit* edtB;       // (120, 30) 60 x 20
    QLabel* lblC;          // (20, 80) 40 x 16
    QComboBox* cmbD;       // editable, (120, 80) 100 x 22
    QSpinBox* spnE;        // (240, 80) 60 x 22
    QFrame* bottom;        // panel_bottom at (10, 320), 400 x 100
    QLineEdit* edtG;       // (10, 10) 60 x 20 on the lower panel
    QPointer<TDesignerHook> hook;
};

// The offscreen platform warns that it cannot grab the mouse or raise a window;
// the hook does both on every gesture.
void QuietOffscreenPlatform();

void Press(QWidget* widget, QPoint local, Qt::KeyboardModifiers modifiers = {},
           Qt::MouseButton button = Qt::LeftButton);
void Release(QWidget* widget, QPoint local, Qt::KeyboardModifiers modifiers = {},
             Qt::MouseButton button = Qt::LeftButton);
void Click(QWidget* widget, QPoint local, Qt::KeyboardModifiers modifiers = {},
           Qt::MouseButton button = Qt::LeftButton);
void DoubleClick(QWidget* widget, QPoint local);
// Moves with the left button held, to a screen point, as seen by widget.
void MoveTo(QWidget* widget, QPoint screenPos, Qt::KeyboardModifiers modifiers = {});
void ReleaseAt(QWidget* widget, QPoint screenPos);
void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = {});
// A key press as the platform stamps it, milliseconds since some start.
void PressKeyAt(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, quint64 timestamp);

QList<TGrabHandle*> HandlesOf(const QWidget* top, const QWidget* control);
QList<TGrabHandle*> AllHandles(const QWidget* top);
TGrabHandle* HandleAt(const QWidget* top, const QWidget* control, TGrabHandleDirect direct);
int VisibleCount(const QList<TGrabHandle*>& handles);
