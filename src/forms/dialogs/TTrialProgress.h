// What the user sees while a trial statement runs longer than a moment: a
// modal box with "取消" that stops it. The box lives on the calls of the
// running trial (keepGoing): from inside the statement on SQLite, between
// short waits for it on PostgreSQL.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>

#include <memory>

class QProgressDialog;
class QWidget;

class TTrialProgress
{
    Q_DISABLE_COPY_MOVE(TTrialProgress)
    Q_DECLARE_TR_FUNCTIONS(TTrialProgress)

public:
    explicit TTrialProgress(QWidget* parent);
    ~TTrialProgress();

    // False once the user has cancelled. Before the box shows, no event is
    // processed, so that nothing else can happen during a short statement.
    bool keepGoing();

private:
    QPointer<QWidget> FParent;
    QElapsedTimer FClock;
    std::unique_ptr<QProgressDialog> FBox;
};
