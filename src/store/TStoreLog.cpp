/*
 * Sets warning as the default level, which silences info messages.
 */
#include "TStoreLog.h"

Q_LOGGING_CATEGORY(lcStore, "vellmark.store", QtWarningMsg)
