// "FormDesign.INI" as Windows reads its settings files: the raw text after the
// first '=', trimmed, one pair of surrounding double quotes dropped; no
// escapes, lists or inline comments; section and key names without regard to
// case; the first of repeated keys wins. The file may be in any encoding that
// Windows tools save it in (see decode).
#pragma once

#include <QHash>
#include <QString>

namespace TSettingsFile {

// Larger files are not settings files; they are refused like a FIFO or a device.
inline constexpr qsizetype MaxFileSize = 1024 * 1024;

// The keys of one section of the file, lower-cased, with their values, as
// sectionOfText reads them; empty when the file or the section is missing.
// A file that is not a regular one, or is larger than MaxFileSize, is not
// read: that is logged as a warning of the category vellmark.store.
QHash<QString, QString> section(const QString& fileName, const QString& name);

// The keys of one section of the bytes of a settings file, lower-cased, with
// their values; empty when the section is missing.
QHash<QString, QString> sectionOfText(const QByteArray& bytes, const QString& name);

// The text of a settings file: in the encoding its byte-order mark names
// (UTF-8, UTF-16 LE or BE); without one, UTF-8 when the bytes are valid UTF-8,
// otherwise GB18030, which reads the ANSI code page of Chinese Windows (GBK).
QString decode(const QByteArray& bytes);

} // namespace TSettingsFile
