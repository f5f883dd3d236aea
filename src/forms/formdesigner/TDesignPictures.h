// The pictures of the layout designer's own tool buttons, drawn in the manner
// of the library's 32 x 32 tool bar pictures.
#pragma once

#include <QIcon>

QIcon UndoPicture();
QIcon RedoPicture();

// The 24 x 24 pictures of the commands that arrange a selection.
enum class TArrangePicture : quint8 {
    AlignLefts,
    AlignRights,
    AlignTops,
    AlignBottoms,
    AlignHorizontalCentres,
    AlignVerticalCentres,
    DistributeHorizontally,
    DistributeVertically,
    SameWidth,
    SameHeight,
    SameSize,
    SnapToGrid,
};
QIcon ArrangePicture(TArrangePicture picture);

// Tab order mode: numbered boxes.
QIcon TabOrderPicture();
// Reset to the registered defaults: of the selected controls, of the window.
QIcon ResetPicture();
QIcon ResetWindowPicture();
