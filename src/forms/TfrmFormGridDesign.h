#pragma once

#include <QDialog>
#include <QPointer>

class TfrmFormGridDesign : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmFormGridDesign)

public:
    explicit TfrmFormGridDesign(QWidget* parent = nullptr);
    ~TfrmFormGridDesign() override;

    QString fDesignCode;
};

// The one open window of this class, or null.
extern QPointer<TfrmFormGridDesign> frmFormGridDesign;
