// The schema files of sql/, built into the library, so that the store tool
// creates and upgrades a store from the very text an administrator can run.
#pragma once

#include "TDialect.h"

#include <QString>

namespace TSchemaFiles {

// sql/<backend>/schema.sql as it was when the library was built.
QString schemaText(TDialect::TKind kind);

} // namespace TSchemaFiles
