/*
 * Builds one window, waits for the common start and applies the stored design to that same window
 * again and again until the deadline, one call after another. The deadline is only looked at
 * between calls, so the last one can end after it.
 */
#include "TLoadHost.h"

#include "TLoadWindow.h"

#include "vellmark/Runtime.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QWidget>

#include <memory>

namespace TLoadHost {

QJsonObject run(const QString& connectionString, int controls, qint64 fromMs, qint64 untilMs)
{
    const std::unique_ptr<QWidget> window(TLoadWindow::build(controls));
    TLoadWindow::waitUntil(fromMs);
    QJsonArray latencies;
    int errors = 0;
    QString firstError;
    while (QDateTime::currentMSecsSinceEpoch() < untilMs) {
        QElapsedTimer timer;
        timer.start();
        const vellmark::RuntimeReport report =
            vellmark::applyForm(window.get(), TLoadWindow::DesignCode, connectionString);
        // The time is recorded before the report is checked, so failed calls are in the latencies
        // too.
        latencies.append(double(timer.nsecsElapsed()));
        if (!report.ok || report.applied.size() != controls) {
            if (errors++ == 0)
                firstError = report.ok ? QStringLiteral("applied %1 controls").arg(report.applied.size())
                                       : report.error;
        }
    }
    return {{QStringLiteral("latenciesNs"), latencies},
            {QStringLiteral("errors"), errors},
            {QStringLiteral("firstError"), firstError}};
}

} // namespace TLoadHost
