// Stores as earlier releases and host applications left them, made by the
// tests from the statements of their time: no binaries checked in.
#pragma once

#include "TTestStore.h"

#include <QMetaType>

enum class TOldStore {
    HostWithoutId, // the host application's four tables, no id on the control rows
    HostWithId,    // the same with an id
    FirstRelease,  // the first release's sql/: no version table, no history
};
Q_DECLARE_METATYPE(TOldStore)

namespace TOldStores {

// What the test store is created with before make().
TTestStore::TContent startingContent(TOldStore old);

// Turns store into the old store, holding two control rows of SO_ORDER_EDIT
// (edtCustomer with a caption of quotes, CJK and a newline; edtQty without
// one) and the grid columns Qty and Price of SO_ORDER_GRID; the host's tables
// also hold a newer duplicate of each column (ids 3 and 4, captions ending in
// "（新）").
void make(TTestStore& store, TOldStore old);

} // namespace TOldStores
