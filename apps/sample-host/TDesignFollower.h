// Live windows that follow their designs: when another program (a designer
// in another sample host, the store tool) saves the design of an open live
// window, the window shows it again at once, without being activated.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

namespace vellmark {
class DesignWatcher;
}
class QWidget;

class TDesignFollower : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TDesignFollower)

public:
    explicit TDesignFollower(const QString& connectionString, QObject* parent = nullptr);

    // While window is open, reapply runs whenever one of designCodes changes
    // in the store.
    void follow(QWidget* window, const QStringList& designCodes, std::function<void()> reapply);

    // Empty while the store is watched, otherwise why not.
    QString problem() const;

private:
    struct TFollowed
    {
        QPointer<QWidget> window;
        QStringList designCodes;
        std::function<void()> reapply;
    };

    void designChanged(const QString& designCode);
    void forget(QObject* window);

    vellmark::DesignWatcher* FWatcher;
    QHash<QObject*, TFollowed> FFollowed;
};
