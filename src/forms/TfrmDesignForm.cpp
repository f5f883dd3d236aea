#include "TfrmDesignForm.h"

QPointer<TfrmDesignForm> frmDesignForm;

TfrmDesignForm::TfrmDesignForm(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDesignForm"));
}

TfrmDesignForm::~TfrmDesignForm()
{
    frmDesignForm = nullptr;
}
