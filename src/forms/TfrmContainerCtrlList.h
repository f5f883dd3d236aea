#pragma once

#include <QDialog>
#include <QPointer>

class TfrmContainerCtrlList : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmContainerCtrlList)

public:
    explicit TfrmContainerCtrlList(QWidget* parent = nullptr);
    ~TfrmContainerCtrlList() override;

    QString fdesignCode;
};

// The one open window of this class, or null.
extern QPointer<TfrmContainerCtrlList> frmContainerCtrlList;
