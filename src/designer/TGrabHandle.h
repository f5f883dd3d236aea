#pragma once

#include "designer/TGrabHandleDirect.h"

#include <QWidget>

class TDesignerHook;
class TGrabHandleManager;

// The colour of an application's document workspace: the handles' colour when
// more than one control is selected.
QColor AppWorkSpaceColor();

// One of the eight small squares round a selected control. It follows its
// control's bounds and shows the sizing cursor of its place; its mouse events
// go to the hook, which resizes the control while it is the only one selected.
// The hook creates, colours, shows, hides and destroys handles.
class TGrabHandle final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TGrabHandle)

public:
    // Created hidden, in AControl's parent, already positioned.
    TGrabHandle(TGrabHandleManager* AManager, QWidget* AControl, TGrabHandleDirect ADirect);
    ~TGrabHandle() override;

    QWidget* Control() const { return FControl; }
    TGrabHandleDirect Direct() const { return FDirect; }
    TDesignerHook* Designer() const;

    QColor Color() const { return FColor; }
    void SetColor(const QColor& AColor);

    // Takes bounds and cursor from the control, following it into a new
    // parent. The hook brings shown handles to the front.
    void UpdatePosition();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TGrabHandleManager* FManager;
    QWidget* FControl;
    TGrabHandleDirect FDirect;
    // The colour painted, kept beside the palette: reading a colour back from
    // a palette costs more than the rest of a handle's refresh.
    QColor FColor;
};
