// Every message box of the library: exact titles, texts, buttons and icons,
// in the library's language (TLanguage). Tests answer the boxes by watching
// for a shown QMessageBox; nothing here knows about them.
#pragma once

#include <QString>

namespace TMsgBox {

// The titles, as source texts: a box shows them translated.
inline constexpr const char* InfoTitle = QT_TRANSLATE_NOOP("TMsgBox", "提示信息");
inline constexpr const char* WarningTitle = QT_TRANSLATE_NOOP("TMsgBox", "警告信息");
inline constexpr const char* ErrorTitle = QT_TRANSLATE_NOOP("TMsgBox", "错误");

// Information, and failures reported as such: "提示信息", OK, no icon.
void info(const QString& text);
// A warning: "警告信息", OK, no icon.
void warning(const QString& text);
// An error: "错误", OK, the error icon.
void error(const QString& text);
// A failed store operation: the reason goes to the store's log, the user sees
// "数据库操作失败！" titled "错误": driver texts are never shown.
void storeError(const QString& reason);
// A question with OK and Cancel; true only when OK was chosen.
bool ask(const QString& text, const char* title = WarningTitle);

} // namespace TMsgBox
