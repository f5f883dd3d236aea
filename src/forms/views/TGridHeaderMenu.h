// The pop-up menu of a list's column headers: sorting by the column under the
// mouse, best width, and the column chooser.
#pragma once

class QMenu;
class QPoint;
class TFieldGridView;

namespace TGridHeaderMenu {

// Fills menu with the entries for the column section of view (-1: none).
void fill(QMenu* menu, TFieldGridView* view, int section);

// Opens the menu for the header section at position (header coordinates).
void exec(TFieldGridView* view, const QPoint& position);

} // namespace TGridHeaderMenu
