// One host process of the load run: builds the window, then from fromMs
// applies its design in a loop until untilMs, timing each call.
#pragma once

#include <QJsonObject>
#include <QString>

namespace TLoadHost {

// {"latenciesNs": [...], "errors": n, "firstError": "..."}
QJsonObject run(const QString& connectionString, int controls, qint64 fromMs, qint64 untilMs);

} // namespace TLoadHost
