// The host side's store connections: one for each thread and connection
// string, kept across calls, closed when its thread ends or when the library
// is unloaded.
#pragma once

#include <QString>

class TRuntimeConnection;

namespace TKeptConnections {

// The calling thread's connection for connectionString; a blank one is
// composed from "FormDesign.INI" beside the host executable, as GetDllForm
// composes it. Opened, and its store's version checked, on the thread's first
// call for the string, and again when the store file it opened was replaced
// since. Null when it cannot be used, and error says why; such a
// connection is not kept, the next call tries again.
TRuntimeConnection* forThread(const QString& connectionString, QString& error);

} // namespace TKeptConnections
