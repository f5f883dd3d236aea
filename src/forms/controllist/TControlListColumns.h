// The columns of the window control list.
#pragma once

#include "forms/views/TViewColumn.h"

#include <QList>

QList<TViewColumn> controlListColumns();
