/*
 * Keeps one guarded pointer per kind, so a destroyed window reads as null; opened replaces an
 * entry without closing its window.
 */
#include "TOpenWindows.h"

#include <QPointer>
#include <QWidget>

#include <array>

namespace {

std::array<QPointer<QWidget>, TOpenWindows::GridDesigner + 1> openWindows;

} // namespace

namespace TOpenWindows {

QWidget* window(TKind kind)
{
    return openWindows.at(kind);
}

void opened(TKind kind, QWidget* window)
{
    openWindows.at(kind) = window;
}

} // namespace TOpenWindows
