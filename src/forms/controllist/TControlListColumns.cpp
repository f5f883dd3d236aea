/*
 * Describes the columns of the control list for a grid view: each entry ties a column name and a
 * translated caption to a data field, an editor and its display settings. The list is built on
 * each call, so the captions follow the translation installed at that time.
 */
#include "TControlListColumns.h"

#include <QCoreApplication>

namespace {

// The translation context of the captions.
struct TControlListColumns
{
    // Supplies a static tr() without a QObject. The struct's name is the lookup context, so
    // renaming it would detach existing translations.
    Q_DECLARE_TR_FUNCTIONS(TControlListColumns)
};

} // namespace

QList<TViewColumn> controlListColumns()
{
    using E = TColumnEditor;
    const auto column = [](const char* name, const QString& caption, const char* field, E editor, bool editable,
                           int width, bool hidden) {
        TViewColumn c;
        c.name = QString::fromLatin1(name);
        c.caption = caption;
        // The field may differ from the column name: v1addFlag1 reads addFlag, and v1oldCaption
        // reads dCaption.
        c.fieldName = QString::fromLatin1(field);
        c.editor = editor;
        c.editable = editable;
        // A read-only column takes no focus either, so v1controlName is skipped while v1Caption
        // can be entered.
        c.focusable = editable;
        c.width = width;
        c.hidden = hidden;
        return c;
    };
    return {
        column("v1sel", TControlListColumns::tr("选"), "sel", E::CheckBox, true, 0, false),
        column("v1oldCaption", TControlListColumns::tr("控件原默认显示名称"), "dCaption", E::Text, false, 157, false),
        column("v1Caption", TControlListColumns::tr("当前显示名称"), "Caption", E::Text, true, 117, false),
        column("v1controlName", TControlListColumns::tr("控件名称"), "controlName", E::Text, false, 144, false),
        column("v1fieldLock", TControlListColumns::tr("固定"), "fieldLock", E::CheckBox, true, 87, true),
        column("v1controlClass", TControlListColumns::tr("控件类型"), "controlClass", E::Text, true, 93, false),
        column("v1Visible", TControlListColumns::tr("显示"), "Visible", E::CheckBox, true, 101, false),
        column("v1defaultValue", TControlListColumns::tr("默认值"), "defaultValue", E::Text, true, 0, false),
        column("v1ControlWidth", TControlListColumns::tr("宽度"), "ControlWidth", E::Text, true, 86, false),
        column("v1controlHeight", TControlListColumns::tr("高度"), "controlHeight", E::Text, true, 73, false),
        column("v1tabOrder", TControlListColumns::tr("Tab顺序"), "tabOrder", E::Text, true, 85, false),
        column("v1addFlag1", TControlListColumns::tr("新增列"), "addFlag", E::Text, true, 0, true),
        column("v1getSql", TControlListColumns::tr("数据初始sql"), "getSql", E::Text, true, 124, false),
    };
}
