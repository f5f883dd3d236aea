/*
 * Tells a running statement whether to go on, and shows a cancel box once 500 ms have passed since
 * construction. The object must therefore be created just before the statement starts, and
 * keepGoing() must be called repeatedly while it runs.
 */
#include "TTrialProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {

const int QuietMs = 500;

} // namespace

TTrialProgress::TTrialProgress(QWidget* parent)
    : FParent(parent)
{
    FClock.start();
}

TTrialProgress::~TTrialProgress() = default;

bool TTrialProgress::keepGoing()
{
    if (FClock.elapsed() < QuietMs)
        return true;
    if (!FBox) {
        // Minimum and maximum both 0 give a busy indicator, as the length of the run is unknown.
        FBox = std::make_unique<QProgressDialog>(tr("正在执行测试语句，请稍候……"), tr("取消"), 0, 0, FParent);
        FBox->setObjectName(QStringLiteral("dlgSqlTrial"));
        FBox->setWindowTitle(tr("提示信息"));
        FBox->setWindowModality(Qt::ApplicationModal);
        FBox->setMinimumDuration(0);
        FBox->show();
    }
    QCoreApplication::processEvents();
    // Closed by any means, the box cancels the statement.
    return !FBox->wasCanceled() && FBox->isVisible();
}
