// What the layout design of a window knows of each control class: which
// classes it designs at all, and which of the written columns a class has a
// value for. The surrogates that show them are built elsewhere, from the same
// classes.
#pragma once

#include <QString>

#include <optional>

struct TControlKind
{
    // Labels and flat speed buttons: the caption a save writes back.
    bool savesCaption = false;
    // The kinds whose place in the tab order comes from their row's tabOrder.
    bool takesTabOrder = false;
    // A label is as large as its caption: a new caption gives it a new size.
    bool sizedByCaption = false;
    // A radio button keeps the height it has, whatever its row or its default says.
    bool keepsOwnHeight = false;
};

namespace TControlKinds {

// The kind of a control class (trimmed, any case); nothing for a class the
// designer does not show.
std::optional<TControlKind> kindOf(const QString& controlClass);

// The label colours (Windows values, 0x00BBGGRR) that mark its field.
inline constexpr int RequiredColour = 0xFF0000; // blue: a required field
inline constexpr int KeptColour = 0x0000FF;     // red: a field that may not be hidden

// What a label says of its field: a required field (blue, or a caption with
// "*") or one kept on purpose (red) may not be hidden.
enum class TLabelRule { None, Required, Kept };
TLabelRule labelRule(int fontColour, const QString& caption);

} // namespace TControlKinds
