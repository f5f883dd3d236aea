// The one look of the library's windows: Chinese font families, a light
// palette, and grids and editors in the style of an office suite.
#pragma once

class QWidget;

namespace TLookAndFeel {

// Maps "宋体", "SimSun" and "微软雅黑" to an installed Simplified Chinese face.
void registerFontFamilies();

// Applies the palette and the grid and editor style sheet to a window and all it holds.
void apply(QWidget* window);

} // namespace TLookAndFeel
