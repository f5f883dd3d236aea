/*
 * Builds the column descriptions for two grid lists, one of a grid's columns with their settings
 * and one of unused fields. Both functions go through one helper, which turns a few enum choices
 * into the flags of a TViewColumn. No state is kept: each call builds a new list and translates
 * the captions again, so a later call follows a changed translation.
 */
#include "TGridDesignColumns.h"

#include <QCoreApplication>

namespace {

// The translation context of the captions.
struct TGridDesignColumns
{
    // Gives the struct a static tr(), since the free functions below have none of their own. Its
    // name is the context the translations are filed under, so renaming it would lose them.
    Q_DECLARE_TR_FUNCTIONS(TGridDesignColumns)
};

using E = TColumnEditor;

// Edit can be focused and changed, ReadOnly can be focused but not changed, NoFocus neither.
enum TAccess { Edit, ReadOnly, NoFocus };
enum TShown { Shown, Chosen, Fixed }; // shown; hidden but in the chooser; hidden and not offered

// Access and visibility are each split into two flags. For example, v1fieldLock with ReadOnly and
// Chosen becomes focusable but not editable, and hidden but customisable. Name and field are read
// as Latin-1, so other characters belong only in the caption, which is already a QString.
TViewColumn column(const char* name, const QString& caption, const char* field, E editor, TAccess access, int width,
                   TShown shown = Shown, const QStringList& items = {})
{
    TViewColumn c;
    c.name = QString::fromLatin1(name);
    c.caption = caption;
    c.fieldName = QString::fromLatin1(field);
    c.editor = editor;
    c.editable = access == Edit;
    c.focusable = access != NoFocus;
    c.width = width;
    c.hidden = shown != Shown;
    c.customisable = shown != Fixed;
    c.items = items;
    return c;
}

} // namespace

// A column's name need not match its field: v1ColumnFilter shows ColumnQuery and v1addFlag1 shows
// addFlag. The drop-down items are plain values and, unlike the captions, are not translated.
QList<TViewColumn> gridColumnListColumns()
{
    // Flags, order and fields that the save writes back as loaded are shown but not edited here.
    return {
        column("v1sel", TGridDesignColumns::tr("选"), "sel", E::CheckBox, Edit, 36),
        column("v1oldCaption", TGridDesignColumns::tr("设计显示名称"), "oldCaption", E::Text, NoFocus, 130),
        column("v1fieldName", TGridDesignColumns::tr("字段名称"), "fieldName", E::Text, NoFocus, 130),
        column("v1Caption", TGridDesignColumns::tr("当前显示名称"), "Caption", E::Text, Edit, 130),
        column("v1fieldLock", TGridDesignColumns::tr("固定"), "fieldLock", E::CheckBox, ReadOnly, 50, Chosen),
        column("Tv1fieldValue", TGridDesignColumns::tr("字段值"), "fieldValue", E::Text, ReadOnly, 90),
        column("v1width", TGridDesignColumns::tr("宽度"), "width", E::Text, Edit, 60),
        column("v1Visible", TGridDesignColumns::tr("显示"), "Visible", E::CheckBox, Edit, 50),
        column("v1addFlag1", TGridDesignColumns::tr("新增列"), "addFlag", E::Text, ReadOnly, 60, Chosen),
        column("v1ColumnHide", TGridDesignColumns::tr("隐藏设计"), "ColumnHide", E::CheckBox, ReadOnly, 70, Fixed),
        column("v1columnOrder", TGridDesignColumns::tr("顺序"), "columnOrder", E::Text, ReadOnly, 50, Fixed),
        column("Tv1fixColumn", TGridDesignColumns::tr("固定列"), "fixColumn", E::CheckBox, Edit, 60),
        column("Tv1readonly", TGridDesignColumns::tr("只读"), "readonly", E::CheckBox, Edit, 50),
        column("Tv1mustIn", TGridDesignColumns::tr("必输列"), "mustIn", E::CheckBox, Edit, 60),
        column("Tv1footerType", TGridDesignColumns::tr("脚注"), "footerType", E::DropDownList, Edit, 70, Shown,
               {QStringLiteral("sum"), QStringLiteral("count")}),
        column("v1ColumnFilter", TGridDesignColumns::tr("查询条件"), "ColumnQuery", E::CheckBox, Edit, 70),
        column("Tv1queryControlType", TGridDesignColumns::tr("查询控件类型"), "queryControlType", E::DropDownList, Edit, 100,
               Shown,
               {QString(), QStringLiteral("text"), QStringLiteral("date"), QStringLiteral("combox"),
                QStringLiteral("buttonedit")}),
        column("Tv1queryControlOrder", TGridDesignColumns::tr("查询排序"), "queryControlOrder", E::Number, Edit, 70),
        column("Tv1sqlStr", TGridDesignColumns::tr("控件初始数据SQL"), "sqlStr", E::Memo, Edit, 220),
    };
}

// Only the caption can be edited here; the field name and value can be focused but not changed.
// All three start out shown.
QList<TViewColumn> unusedFieldListColumns()
{
    return {
        column("v2fieldName", TGridDesignColumns::tr("字段名"), "fieldName", E::Text, ReadOnly, 110),
        column("v2caption", TGridDesignColumns::tr("显示名称"), "caption", E::Text, Edit, 120),
        column("Tv2fieldValue", TGridDesignColumns::tr("字段值"), "fieldValue", E::Text, ReadOnly, 90),
    };
}
