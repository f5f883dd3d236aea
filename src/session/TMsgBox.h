// Every message box of the library: exact titles, texts, buttons and icons,
// in the library's language (TLanguage). Tests answer the boxes by watching
// for a shown QMessageBox; nothing here knows about them.
#pragma once

#include "store/TStoreSchema.h"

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
// A store that cannot be reached: "数据库连接失败！", titled "错误", and below
// it why, as TStoreConnection::open words it for users.
void connectionFailure(const QString& reason);
// A failed store operation: "数据库操作失败！" and, below it, the store's
// reason as users may read it, titled "错误". The reason goes to the store's
// log as well; driver texts are never shown.
void storeError(const QString& reason);
// A write of a window that did not reach the store: the window's own text,
// the store's reason as users may read it, and, where given, what became of
// the user's work; "提示信息", OK, no icon. The reason goes to the store's log.
void storeFailure(const QString& text, const QString& reason, const QString& outcome = {});
// A store check that did not pass: the missing table or column as an error,
// or, where the store could not be read, its reason as storeError shows it.
void schemaFailure(const TStoreSchema::TCheck& check);
// A question with OK and Cancel; true only when OK was chosen.
bool ask(const QString& text, const char* title = WarningTitle);

} // namespace TMsgBox
