/*
 * Filters every event of the application and reacts when a modal top-level dialog is shown. The
 * dialog is recorded at once, but its answer is posted to it as a queued call. Scripted answers
 * wait in two first-in, first-out queues, one for message boxes and one for other dialogs, so a
 * test has to fill them before it runs the code that opens the dialogs.
 */
#include "TModalResponder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>

TModalResponder::TModalResponder()
{
    qApp->installEventFilter(this);
}

TModalResponder::~TModalResponder()
{
    qApp->removeEventFilter(this);
}

void TModalResponder::answerNext(QMessageBox::StandardButton button)
{
    FAnswers.enqueue(button);
}

void TModalResponder::handleNextDialog(TDialogHandler handler)
{
    FHandlers.enqueue(std::move(handler));
}

QStringList TModalResponder::texts() const
{
    QStringList result;
    for (const TMessage& message : messages)
        result << message.text;
    return result;
}

bool TModalResponder::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isWindow() && dialog->isModal()) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog))
                answer(box);
            else
                handle(dialog);
        }
    }
    return QObject::eventFilter(watched, event);
}

void TModalResponder::answer(QMessageBox* box)
{
    QStringList buttonTexts;
    for (const QAbstractButton* button : box->buttons())
        buttonTexts << button->text();
    messages << TMessage{box->windowTitle(), box->text(), box->icon(), box->standardButtons(), buttonTexts,
                         box->informativeText()};
    // Taken when the box is shown, not when the click runs, so boxes that open one after another
    // use up the answers in the order they appear.
    QMessageBox::StandardButton choice = FAnswers.isEmpty() ? QMessageBox::Ok : FAnswers.dequeue();
    QPointer<QMessageBox> target(box);
    // Show arrives before exec() has entered its event loop, and closing the box here would be too
    // early to end that loop. The queued call runs inside it.
    QMetaObject::invokeMethod(
        box,
        [target, choice] {
            if (!target)
                return;
            QAbstractButton* button = target->button(choice);
            // A box with only Yes and No and no scripted answer has no OK button, so the first
            // entry of its button list is clicked instead.
            if (!button && !target->buttons().isEmpty())
                button = target->buttons().constFirst();
            if (button)
                button->click();
            else
                target->reject();
        },
        Qt::QueuedConnection);
}

void TModalResponder::handle(QDialog* dialog)
{
    dialogs << dialog->objectName();
    TDialogHandler handler = FHandlers.isEmpty() ? TDialogHandler([](QDialog* d) { d->reject(); })
                                                 : FHandlers.dequeue();
    QPointer<QDialog> target(dialog);
    QMetaObject::invokeMethod(
        dialog,
        [target, handler] {
            if (target)
                handler(target);
        },
        Qt::QueuedConnection);
}
