/*
 * A dialog whose destructor, not its constructor, updates the global pointer.
 */
#include "TfrmContainerCtrlList.h"

QPointer<TfrmContainerCtrlList> frmContainerCtrlList;

TfrmContainerCtrlList::TfrmContainerCtrlList(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmContainerCtrlList"));
}

TfrmContainerCtrlList::~TfrmContainerCtrlList()
{
    // Nulled before the base destructors run, earlier than QPointer would by itself.
    frmContainerCtrlList = nullptr;
}
