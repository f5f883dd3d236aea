/*
 * Looks up a control class in a fixed table of flags, and judges from a label's colour and caption
 * how its field is to be treated; neither function keeps any state.
 */
#include "TControlKinds.h"

#include <QLatin1StringView>

namespace {

struct TClassKind
{
    QLatin1StringView controlClass;
    TControlKind kind;
};

// The values follow the member order of TControlKind: savesCaption, takesTabOrder, sizedByCaption,
// keepsOwnHeight. Reordering those members would silently change what the table says.
constexpr TControlKind Plain{};
constexpr TControlKind Captioned{true, false, false, false};
constexpr TControlKind Ordered{false, true, false, false};

const TClassKind Kinds[] = {
    {QLatin1StringView("tlabel"), {true, false, true, false}},
    {QLatin1StringView("tradiobutton"), {false, false, false, true}},
    {QLatin1StringView("tedit"), Ordered},
    {QLatin1StringView("tcheckbox"), Ordered},
    {QLatin1StringView("tcombobox"), Ordered},
    {QLatin1StringView("tbutton"), Ordered},
    {QLatin1StringView("tdatetimepicker"), Ordered},
    {QLatin1StringView("tcxtextedit"), Ordered},
    {QLatin1StringView("tcxmemo"), Ordered},
    {QLatin1StringView("tcxdateedit"), Ordered},
    {QLatin1StringView("tcxbuttonedit"), Ordered},
    {QLatin1StringView("tcxcurrencyedit"), Ordered},
    {QLatin1StringView("tcxcombobox"), Ordered},
    {QLatin1StringView("tcxmruedit"), Plain},
    {QLatin1StringView("tcxcheckbox"), Plain},
    {QLatin1StringView("tcxspinedit"), Plain},
    {QLatin1StringView("tradiogroup"), Ordered},
    {QLatin1StringView("tcxgroupbox"), Plain},
    {QLatin1StringView("tcximage"), Plain},
    {QLatin1StringView("timage"), Plain},
    {QLatin1StringView("tflatspeedbutton"), Captioned},
};

} // namespace

namespace TControlKinds {

// Case and outer blanks do not count, so " TEdit " finds tedit and gives Ordered. A class listed
// as Plain still returns a value, with its four flags false; only nullopt means an unknown class.
std::optional<TControlKind> kindOf(const QString& controlClass)
{
    const QString wanted = controlClass.trimmed();
    for (const TClassKind& known : Kinds)
        if (wanted.compare(known.controlClass, Qt::CaseInsensitive) == 0)
            return known.kind;
    return std::nullopt;
}

TLabelRule labelRule(int fontColour, const QString& caption)
{
    // Tested before the red colour, so a red label captioned "Name *" is Required, not Kept.
    if (fontColour == RequiredColour || caption.contains(u'*'))
        return TLabelRule::Required;
    if (fontColour == KeptColour)
        return TLabelRule::Kept;
    return TLabelRule::None;
}

} // namespace TControlKinds
