/*
 * Gives the line-edit grid, its control names and the wait for a common start time.
 */
#include "TLoadWindow.h"

#include <QDateTime>
#include <QLineEdit>
#include <QThread>

namespace TLoadWindow {

QString controlName(int index)
{
    return QStringLiteral("edt_%1").arg(index, 3, 10, QChar(u'0'));
}

QWidget* build(int count)
{
    auto* window = new QWidget;
    for (int i = 0; i < count; ++i) {
        auto* edit = new QLineEdit(window);
        edit->setObjectName(controlName(i));
        // Ten to a row: index 23 is column 3 of row 2, both from 0, at x 340 and y 62.
        edit->setGeometry(10 + i % 10 * 110, 10 + i / 10 * 26, 100, 22);
    }
    window->resize(1120, 20 + (count + 9) / 10 * 26);
    return window;
}

void waitUntil(qint64 epochMs)
{
    const qint64 left = epochMs - QDateTime::currentMSecsSinceEpoch();
    if (left > 0)
        QThread::msleep(quint64(left));
}

} // namespace TLoadWindow
