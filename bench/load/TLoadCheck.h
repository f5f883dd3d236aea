// After the load run: whether the store holds every save of every designer,
// each as a revision of its own user with exactly the moves it made, and the
// last position each control was saved at.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace TLoadCheck {

// The saves of each designer as its process reported them (its "saves"),
// in designer order. Returns what is missing or wrong, one line each.
QStringList lost(const QSqlDatabase& db, const QList<QJsonObject>& designers);

} // namespace TLoadCheck
