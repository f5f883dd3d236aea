#include "TScreenshot.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

namespace {

// Waits for the first modal dialog to be shown, then renders it from within
// its own event loop once its layout has settled.
class TModalCapture : public QObject
{
public:
    explicit TModalCapture(const QString& file) : FFile(file) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && dialog && dialog->isWindow() && dialog->isModal()) {
            qApp->removeEventFilter(this);
            QPointer<QDialog> target(dialog);
            const QString file = FFile;
            QTimer::singleShot(300, dialog, [target, file] {
                if (!target)
                    return;
                TScreenshot::save(target, file);
                target->reject();
            });
            deleteLater();
        }
        return false;
    }

private:
    QString FFile;
};

} // namespace

namespace TScreenshot {

bool save(QWidget* window, const QString& file)
{
    return window->grab().save(file, "PNG");
}

void captureNextModal(const QString& file)
{
    new TModalCapture(file);
}

} // namespace TScreenshot
