/*
 * Builds a small widget form for designer tests, starts a hook on it and drives both with
 * synthetic input. Mouse helpers all end in SendMouse, and key helpers send their own events. Both
 * go through QApplication::sendEvent, which delivers before it returns, so a test can check
 * results right after the call. Application filters see an event first, then the widget's own
 * filters such as TEventCounter, then its handlers. A TDesignSurface must exist before startHook,
 * and the lookup functions find grab handles by searching below a given widget.
 */
#include "TDesignSurface.h"

#include "designer/TDesignerHook.h"
#include "designer/TGrabHandle.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>

void TTestForm::keyPressEvent(QKeyEvent* event)
{
    // Qt offers a key press that a child ignores to its parent, so this also counts presses first
    // sent to a child; accepting ends that climb.
    ++fKeyPresses;
    event->accept();
}

void TTestForm::mousePressEvent(QMouseEvent* event)
{
    ++fMousePresses;
    event->accept();
}

TEventCounter::TEventCounter(QWidget* watched)
    : QObject(watched)
{
    // The counter is a child of the widget it watches, so it needs no separate delete.
    watched->installEventFilter(this);
}

bool TEventCounter::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        ++fInput;
        break;
    default:
        break;
    }
    // Returning false lets the event go on, so counting does not change what the widget receives.
    return false;
}

namespace {

template<typename T>
T* Place(QWidget* parent, const QRect& bounds, const QString& name)
{
    auto* widget = new T(parent);
    widget->setObjectName(name);
    widget->setGeometry(bounds);
    return widget;
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers)
{
    // Local, window and screen positions all come from the widget's geometry at this moment, so
    // they agree even after the widget has moved.
    QMouseEvent event(type, local, widget->window()->mapFromGlobal(widget->mapToGlobal(local)),
                      widget->mapToGlobal(local), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

QtMessageHandler gPreviousMessageHandler = nullptr;

void DropPlatformLimits(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    gPreviousMessageHandler(type, context, message);
}

} // namespace

void QuietOffscreenPlatform()
{
    // A second install would return DropPlatformLimits itself as the previous handler, and
    // forwarding would then recurse without end.
    if (!gPreviousMessageHandler)
        gPreviousMessageHandler = qInstallMessageHandler(DropPlatformLimits);
}

TDesignSurface::TDesignSurface()
    : form(new TTestForm)
{
    form->setObjectName(QStringLiteral("frmTest"));
    form->resize(420, 430);
    root = Place<QFrame>(form, QRect(10, 10, 400, 300), QStringLiteral("panel_container"));
    edtA = Place<QLineEdit>(root, QRect(20, 30, 60, 20), QStringLiteral("edtA"));
    edtB = Place<QLineEdit>(root, QRect(120, 30, 60, 20), QStringLiteral("edtB"));
    lblC = Place<QLabel>(root, QRect(20, 80, 40, 16), QStringLiteral("lblC"));
    lblC->setText(QStringLiteral("C"));
    cmbD = Place<QComboBox>(root, QRect(120, 80, 100, 22), QStringLiteral("cmbD"));
    cmbD->setEditable(true);
    spnE = Place<QSpinBox>(root, QRect(240, 80, 60, 22), QStringLiteral("spnE"));
    bottom = Place<QFrame>(form, QRect(10, 320, 400, 100), QStringLiteral("panel_bottom"));
    edtG = Place<QLineEdit>(bottom, QRect(10, 10, 60, 20), QStringLiteral("edtG"));
    // Shown last, because children added to an already visible parent stay hidden until shown
    // themselves.
    form->show();
}

TDesignSurface::~TDesignSurface()
{
    // Takes both panels and the widgets on them along, as Qt parents own their children.
    delete form;
}

TDesignerHook* TDesignSurface::startHook()
{
    hook = new TDesignerHook(form, root);
    // Both widgets are registered before StartDesign; edtG lies on the lower panel, outside root.
    hook->SetDesigning(root, 0);
    hook->SetDesigning(edtG, 1);
    hook->StartDesign();
    return hook;
}

void Press(QWidget* widget, QPoint local, Qt::KeyboardModifiers modifiers, Qt::MouseButton button)
{
    SendMouse(widget, QEvent::MouseButtonPress, local, button, button, modifiers);
}

void Release(QWidget* widget, QPoint local, Qt::KeyboardModifiers modifiers, Qt::MouseButton button)
{
    // The held buttons are empty here, since Qt reports the state after the release, while Press
    // includes its button.
    SendMouse(widget, QEvent::MouseButtonRelease, local, button, Qt::NoButton, modifiers);
}

void Click(QWidget* widget, QPoint local, Qt::KeyboardModifiers modifiers, Qt::MouseButton button)
{
    Press(widget, local, modifiers, button);
    Release(widget, local, modifiers, button);
}

void DoubleClick(QWidget* widget, QPoint local)
{
    Click(widget, local);
    // The double-click event stands in for the second press, as in Qt's own sequence: press,
    // release, double-click, release.
    SendMouse(widget, QEvent::MouseButtonDblClick, local, Qt::LeftButton, Qt::LeftButton, {});
    Release(widget, local);
}

void MoveTo(QWidget* widget, QPoint screenPos, Qt::KeyboardModifiers modifiers)
{
    // The screen point is converted anew for each move, so a drag stays right while the widget
    // itself moves under the cursor.
    SendMouse(widget, QEvent::MouseMove, widget->mapFromGlobal(screenPos), Qt::NoButton, Qt::LeftButton, modifiers);
}

void ReleaseAt(QWidget* widget, QPoint screenPos)
{
    Release(widget, widget->mapFromGlobal(screenPos));
}

void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(widget, &release);
}

void PressKeyAt(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, quint64 timestamp)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    // Stamped before sending, as the event is handled inside sendEvent; no release follows.
    press.setTimestamp(timestamp);
    QApplication::sendEvent(widget, &press);
}

QList<TGrabHandle*> AllHandles(const QWidget* top)
{
    return top->findChildren<TGrabHandle*>();
}

TGrabHandle* HandleAt(const QWidget* top, const QWidget* control, TGrabHandleDirect direct)
{
    for (TGrabHandle* handle : HandlesOf(top, control)) {
        // Gives the first match, or null when the control has no handle in that direction.
        if (handle->Direct() == direct)
            return handle;
    }
    return nullptr;
}

QList<TGrabHandle*> HandlesOf(const QWidget* top, const QWidget* control)
{
    QList<TGrabHandle*> handles;
    for (TGrabHandle* handle : top->findChildren<TGrabHandle*>()) {
        if (handle->Control() == control)
            handles.append(handle);
    }
    return handles;
}

int VisibleCount(const QList<TGrabHandle*>& handles)
{
    // isVisible also requires visible ancestors, so handles on a hidden form count as zero.
    return static_cast<int>(std::count_if(handles.cbegin(), handles.cend(),
                                          [](const TGrabHandle* handle) { return handle->isVisible(); }));
}
