// Reading the header state that earlier versions kept in layout files (the
// bytes of QHeaderView::saveState) without handing them to QHeaderView, whose
// reader trusts every count in them.
#pragma once

#include "TGridColumnsLayout.h"

#include <QByteArray>

#include <optional>

// The arrangement in state for a view of columnCount columns, or nothing when
// state is damaged or was saved for another column set.
std::optional<TGridColumnsLayout> DecodeHeaderState(const QByteArray& state, int columnCount);
