// The logging category of the design store: why a connection or a statement
// failed, with passwords blanked out. Off unless an administrator switches it
// on with QT_LOGGING_RULES="vellmark.store.info=true"; users only ever see the
// library's own texts.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcStore)
