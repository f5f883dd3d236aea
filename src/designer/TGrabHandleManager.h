#pragma once

#include <QList>
#include <QObject>

class QWidget;
class TDesignerHook;
class TGrabHandle;

// Owns every grab handle of one designer hook and lets each handle reach that
// hook. The handles live in their controls' parents, so a handle may also die
// with its parent widget; it then leaves the manager by itself.
class TGrabHandleManager final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TGrabHandleManager)

public:
    explicit TGrabHandleManager(TDesignerHook* ADesigner);
    ~TGrabHandleManager() override;

    TDesignerHook* Designer() const { return FDesigner; }
    // The handles, in the order in which they were created.
    const QList<TGrabHandle*>& Handles() const { return FHandles; }
    void DestroyHandlesOf(const QWidget* AControl);

private:
    friend class TGrabHandle;
    void Add(TGrabHandle* AHandle);
    void Remove(TGrabHandle* AHandle);

    TDesignerHook* FDesigner;
    QList<TGrabHandle*> FHandles;
};
