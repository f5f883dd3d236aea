// The picture of the designers' 历史 tool button: a clock with an arrow
// turning back, drawn in the manner of the library's 32 x 32 tool bar pictures.
#pragma once

#include <QIcon>

QIcon HistoryPicture();
