// The design store's tables as the schema spells them: the statements and the
// history's rows name them so.
#pragma once

#include <QString>

namespace TStoreTables {

inline const QString FormHeader = QStringLiteral("SD_FormControl_Design");
inline const QString FormControls = QStringLiteral("SD_FormControl_Design_sub");
inline const QString FormDefaults = QStringLiteral("SD_FormControl_Default");
inline const QString GridColumns = QStringLiteral("SD_FormGrid_Design");
inline const QString GridMain = QStringLiteral("SD_FormGrid_Main");

} // namespace TStoreTables
