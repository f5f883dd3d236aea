// One grid column as the design store describes it (SD_FormGrid_Design).
#pragma once

#include <QString>

struct TColumnRecord
{
    QString fieldName;
    QString caption;
    int width = 0;
    bool valid = true;
    bool Visible = true;
    bool ColumnHide = false;
    int ColumnOrder = 0;

    // What the grid shows of the column: in use, visible and not hidden.
    bool shown() const { return valid && Visible && !ColumnHide; }
};
