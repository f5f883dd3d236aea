// Answers the modal message boxes and dialogs that code under test opens, the
// way a user would, without timers: each is answered from its own event loop
// as soon as it is shown. Installs itself on the application for its lifetime.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QQueue>

#include <functional>

class QDialog;

class TModalResponder : public QObject
{
    Q_OBJECT

public:
    struct TMessage
    {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QStringList buttonTexts;
        QString informativeText;
    };

    using TDialogHandler = std::function<void(QDialog*)>;

    TModalResponder();
    ~TModalResponder() override;

    // The button that the next message box gets; unscripted boxes get OK.
    void answerNext(QMessageBox::StandardButton button);
    // What to do with the next modal dialog (not a message box) that is shown;
    // unscripted dialogs are rejected.
    void handleNextDialog(TDialogHandler handler);

    QList<TMessage> messages;          // every message box shown, in order
    QStringList dialogs;               // object names of the other modal dialogs shown

    QStringList texts() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void answer(QMessageBox* box);
    void handle(QDialog* dialog);

    QQueue<QMessageBox::StandardButton> FAnswers;
    QQueue<TDialogHandler> FHandlers;
};
