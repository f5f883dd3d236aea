// One control as the design store describes it: the values the host side
// writes when it registers a window and reads when it applies a design.
#pragma once

#include <QString>

#include <optional>

struct TControlRecord
{
    QString controlName;
    QString controlClass;
    int controlLeft = 0;   // relative to the form, whatever container holds the control
    int controlTop = 0;
    int controlWidth = 0;
    int controlHeight = 0;
    bool Visible = true;
    std::optional<QString> Caption;   // labels, check boxes, radio buttons, flat speed buttons
    std::optional<QString> zdCaption; // push buttons
    std::optional<int> fontcolor;     // 0x00BBGGRR
    int fontSize = 0;                 // 0 or less keeps the control's own
    int tabOrder = -1;                // negative keeps the control's place in the tab order
    bool isMust = false;
};
