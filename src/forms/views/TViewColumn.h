// One column of a list window's table view: which field it shows, how it is
// captioned and edited, and what the user may do with it.
#pragma once

#include <QString>
#include <QStringList>

enum class TColumnEditor { Text, CheckBox, DropDownList, Number, Memo };

struct TViewColumn
{
    QString name;      // the column's own name, e.g. "v1Caption"
    QString caption;
    QString fieldName; // matched without regard to case; a missing field leaves the column empty
    TColumnEditor editor = TColumnEditor::Text;
    bool editable = true;
    bool focusable = true;     // false: a click or the cursor keys never make its cell current
    int width = 0;             // pixels; 0 keeps the view's default width
    bool hidden = false;
    bool customisable = true;  // offered by the column chooser
    QStringList items;         // the fixed choices of a drop-down list
};
