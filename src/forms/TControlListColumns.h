// The columns of the window control list.
#pragma once

#include "TViewColumn.h"

#include <QList>

QList<TViewColumn> controlListColumns();
