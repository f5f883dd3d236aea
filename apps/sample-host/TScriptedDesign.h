// A design change made the way a user makes it, for machines without a
// display: the sales order window is rendered, its head is rearranged in the
// layout designer and saved, the designer closes, and the same live window,
// which showed the new design on becoming active again, is rendered once more.
#pragma once

#include <QString>

class TSampleHostWindow;

namespace TScriptedDesign {

// Runs the application's event loop until both files are written. Returns
// the process's exit code.
int run(TSampleHostWindow& host, const QString& beforeFile, const QString& afterFile);

} // namespace TScriptedDesign
