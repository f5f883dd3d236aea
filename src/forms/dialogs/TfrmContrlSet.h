// The control settings dialog: the input settings of one control of a designed
// host window (validation type, tab order, default value, initial data SQL),
// read from and written to its row in the store of the session that opened it.
#pragma once

#include "session/Session.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class TControlSettingsStore;

namespace Ui {
class TfrmContrlSet;
}

class TfrmContrlSet : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmContrlSet)

public:
    explicit TfrmContrlSet(const TSession& session, QWidget* parent = nullptr);
    ~TfrmContrlSet() override;

    // Set by the caller before the dialog is shown: the control's row.
    QString fDesignCode;
    QString fControlName;

    // Saves the settings; closes the dialog only when they were written.
    void accept() override;

signals:
    // The save recorded revision, told as soon as it is written: a watch of
    // the store may hear of it while the dialog is still open.
    void revisionSaved(qint64 revision);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void bt_testSqlClick();

    std::unique_ptr<Ui::TfrmContrlSet> ui;
    TSession FSession;
    std::unique_ptr<TControlSettingsStore> FStore;
    bool FShown = false;
};
