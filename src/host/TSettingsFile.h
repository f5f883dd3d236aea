// "FormDesign.INI" as Windows reads its settings files: the raw text after the
// first '=', trimmed, one pair of surrounding double quotes dropped; no
// escapes, lists or inline comments; section and key names without regard to
// case; the first of repeated keys wins.
#pragma once

#include <QHash>
#include <QString>

namespace TSettingsFile {

// The keys of one section, lower-cased, with their values; empty when the
// file or the section is missing.
QHash<QString, QString> section(const QString& fileName, const QString& name);

} // namespace TSettingsFile
