// The window every process of the load run works on: line edits in rows of
// ten, named as the store knows them.
#pragma once

#include <QString>

class QWidget;

namespace TLoadWindow {

inline const QString DesignCode = QStringLiteral("LOAD_WINDOW");

QString controlName(int index);
// A host window with count line edits, laid out as registered.
QWidget* build(int count);
// Sleeps until the epoch ms given.
void waitUntil(qint64 epochMs);

} // namespace TLoadWindow
