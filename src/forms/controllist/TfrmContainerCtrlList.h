// The window control list: every control row of one host window, shown for
// reading and ticking; nothing is written back.
#pragma once

#include "session/Session.h"

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmContainerCtrlList;
}
class TClientTable;

class TfrmContainerCtrlList : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmContainerCtrlList)

public:
    explicit TfrmContainerCtrlList(const TSession& session, QWidget* parent = nullptr);
    ~TfrmContainerCtrlList() override;

    QString fdesignCode;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void TqryClick();
    void TcloseClick();
    void LoadList();

    std::unique_ptr<Ui::TfrmContainerCtrlList> ui;
    TSession FSession;
    TClientTable* CDS_List;
    bool FShown = false;
};
