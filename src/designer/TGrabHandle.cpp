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

void TGrabHandle::SetColor(const QColor& AColor)
{
    if (AColor == FColor)
        return;
    FColor = AColor;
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
    event->accept();
    Designer()->GrabHandleMouse(this, event);
}

void TGrabHandle::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    Designer()->GrabHandleMouse(this, event);
}

void TGrabHandle::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    Designer()->GrabHandleMouse(this, event);
}
