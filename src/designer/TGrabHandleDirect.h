#pragma once

#include <QtGlobal>

// The eight places of a grab handle around its control, clockwise from the
// top-left corner.
enum TGrabHandleDirect : quint8 {
    fdLeftUp,
    fdUp,
    fdRightUp,
    fdRight,
    fdRightDown,
    fdDown,
    fdLeftDown,
    fdLeft,
};

inline constexpr TGrabHandleDirect AllGrabHandleDirects[] = {
    fdLeftUp, fdUp, fdRightUp, fdRight, fdRightDown, fdDown, fdLeftDown, fdLeft,
};
