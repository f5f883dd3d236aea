// The pictures of the layout designer's own tool buttons, drawn in the manner
// of the library's 32 x 32 tool bar pictures.
#pragma once

#include <QIcon>

QIcon UndoPicture();
QIcon RedoPicture();
