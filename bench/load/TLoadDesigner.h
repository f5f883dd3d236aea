// One designer process of the load run: opens the layout designer through
// GetDllForm as its own user and, until its time is up, starts a session,
// moves a few of the controls that are its own (no other designer moves
// them) and saves, as a user clicks.
#pragma once

#include <QJsonObject>
#include <QString>

namespace TLoadDesigner {

QString userName(int designer);

// {"saves": [{"moves": [{"name", "left", "top", "width", "height"}, ...]}, ...],
//  "errors": n, "firstError": "..."}: every save that was written, in order.
QJsonObject run(const QString& connectionString, int designer, int designers, int controls, qint64 fromMs,
                qint64 untilMs);

} // namespace TLoadDesigner
