#include "designer/TGrabHandle.h"

#include "designer/TDesignGeometry.h"
#include "designer/TDesignerHook.h"
#include "designer/TGrabHandleManager.h"

#include <QGuiApplication>
#include <QMouseEvent>

QColor AppWorkSpaceColor()
{
    // What a QMdiArea paints its background with.
    return QGuiApplication::palette().color(QPalette::Dark);
}

TGrabHandle::TGrabHandle(TGrabHandleManager* AManager, QWidget* AControl, TGrabHandleDirect ADirect)
    : QWidget(AControl->parentWidget())
    , FManager(AManager)
    , FControl(AControl)
    , FDirect(ADirect)
{
    setAutoFillBackground(true);
    SetColor(Qt::yellow);
    hide();
    FManager->Add(this);
    UpdatePosition();
}

TGrabHandle::~TGrabHandle()
{
    FManager->Remove(this);
}

TDesignerHook* TGrabHandle::Designer() const
{
    return FManager->Designer();
}

QColor TGrabHandle::Color() const
{
    return palette().color(QPalette::Window);
}

void TGrabHandle::SetColor(const QColor& AColor)
{
    if (AColor == Color())
        return;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, AColor);
    setPalette(colours);
}

void TGrabHandle::UpdatePosition()
{
    // The designer window moves a selected control between panels itself; the
    // handle goes along so that it is never shown in the panel left behind.
    if (QWidget* parent = FControl->parentWidget(); parent && parent != parentWidget())
        setParent(parent);
    setGeometry(QRect(GrabHandlePos(FControl->geometry(), FDirect), QSize(GrabHandleSize, GrabHandleSize)));
    // Setting a cursor sends an event even when it does not change.
    if (const Qt::CursorShape shape = Designer()->ControlCount() > 1 ? Qt::ArrowCursor : GrabHandleCursor(FDirect);
        !testAttribute(Qt::WA_SetCursor) || cursor().shape() != shape)
        setCursor(shape);
}

void TGrabHandle::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    event->accept();
    TDesignerHook* hook = Designer();
    if (hook->ControlCount() > 1)
        return;
    hook->SetDragging(true);
    hook->FBeforDragPos = event->globalPosition().toPoint();
    // Hidden by now, so Qt's implicit grab is gone: take the mouse explicitly.
    grabMouse();
}

void TGrabHandle::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    event->accept();
    TDesignerHook* hook = Designer();
    if (!hook->Dragging())
        return;
    const TResizeStep step =
        HandleResizeStep(FControl->geometry(), FDirect, hook->FBeforDragPos, event->globalPosition().toPoint());
    if (step.Bounds != FControl->geometry())
        FControl->setGeometry(step.Bounds);
    hook->FBeforDragPos = step.Anchor;
}

void TGrabHandle::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    event->accept();
    releaseMouse();
    Designer()->SetDragging(false);
}
