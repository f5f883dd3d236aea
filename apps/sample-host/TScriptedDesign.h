// A design change made the way a user makes it, for machines without a
// display: a live window of the host is rendered, rearranged in the
// layout designer (rendered mid-session) and saved, the designer closes, and the same live window,
// which showed the new design on becoming active again, is rendered once more.
#pragma once

#include <QString>

class TSampleHostWindow;

namespace TScriptedDesign {

// Runs the application's event loop until the three files are written.
// Returns the process's exit code.
int run(TSampleHostWindow& host, const QString& beforeFile, const QString& designingFile, const QString& afterFile);
// The same for the customer window, whose controls Qt layouts place: a
// hidden field, a renamed label, and two controls of its address group moved.
int runCustomer(TSampleHostWindow& host, const QString& beforeFile, const QString& designingFile,
                const QString& afterFile);

} // namespace TScriptedDesign
