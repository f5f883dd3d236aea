// The language of the library's windows and messages: Chinese, the language
// its texts are written in, or English, from the translation built into the
// library. The setting Language in the [Interface] section of
// "FormDesign.INI" chooses ("en" or "zh"); without it the host's locale does
// (QLocale::system()): English for an English locale, Chinese for a Chinese
// one or any other.
#pragma once

class QString;

namespace TLanguage {

// Installs the library's translator when the settings and the locale now ask
// for English, and removes it when they ask for Chinese; the host's own
// translators stay as they are. Windows opened afterwards take the language.
void choose(const QString& iniFileName);

// Removes the library's translator: before the library unloads, as its
// translation goes with it.
void release();

} // namespace TLanguage
