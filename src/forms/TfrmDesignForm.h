#pragma once

#include <QWidget>
#include <QPointer>

class TfrmDesignForm : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmDesignForm)

public:
    explicit TfrmDesignForm(QWidget* parent = nullptr);
    ~TfrmDesignForm() override;

    QString fDesignCode;
};

// The one open window of this class, or null.
extern QPointer<TfrmDesignForm> frmDesignForm;
