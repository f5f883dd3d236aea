#include "TfrmFormGridDesign.h"

QPointer<TfrmFormGridDesign> frmFormGridDesign;

TfrmFormGridDesign::TfrmFormGridDesign(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFormGridDesign"));
}

TfrmFormGridDesign::~TfrmFormGridDesign()
{
    frmFormGridDesign = nullptr;
}
