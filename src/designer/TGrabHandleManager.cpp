/*
 * Keeps the list of one hook's grab handles: a handle joins it while being constructed and leaves
 * it while being destroyed, so deleting a handle is enough to unlist it.
 */
#include "designer/TGrabHandleManager.h"

#include "designer/TGrabHandle.h"

TGrabHandleManager::TGrabHandleManager(TDesignerHook* ADesigner)
    : FDesigner(ADesigner)
{
}

TGrabHandleManager::~TGrabHandleManager()
{
    // Each handle takes itself out of the list as it goes.
    while (!FHandles.isEmpty())
        delete FHandles.constLast();
}

void TGrabHandleManager::DestroyHandlesOf(const QWidget* AControl)
{
    // Walks a copy, because each delete calls Remove, which changes FHandles.
    const QList<TGrabHandle*> handles = FHandles;
    for (TGrabHandle* handle : handles) {
        if (handle->Control() == AControl)
            delete handle;
    }
}

void TGrabHandleManager::Add(TGrabHandle* AHandle)
{
    FHandles.append(AHandle);
}

void TGrabHandleManager::Remove(TGrabHandle* AHandle)
{
    FHandles.removeOne(AHandle);
}
