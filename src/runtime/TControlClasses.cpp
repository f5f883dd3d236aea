#include "TControlClasses.h"

#include "TDynamicProperty.h"

#include "vellmark/Runtime.h"

#include <QVariant>
#include <QWidget>

namespace {

struct TClassMapping
{
    const char* qtClass; // matched with QObject::inherits, first match wins
    QLatin1StringView controlClass;
};

// The designer's control classes that a plain Qt widget stands for; the
// editor suite's other kinds are named through ClassProperty.
const TClassMapping Mappings[] = {
    {"QLabel", QLatin1StringView("TLabel")},
    {"QRadioButton", QLatin1StringView("TRadioButton")},
    {"QCheckBox", QLatin1StringView("TCheckBox")},
    {"QPushButton", QLatin1StringView("TButton")},
    {"QToolButton", QLatin1StringView("TFlatSpeedButton")},
    {"QDateTimeEdit", QLatin1StringView("TDateTimePicker")},
    {"QDoubleSpinBox", QLatin1StringView("TcxCurrencyEdit")},
    {"QSpinBox", QLatin1StringView("TcxSpinEdit")},
    {"QComboBox", QLatin1StringView("TComboBox")},
    {"QLineEdit", QLatin1StringView("TEdit")},
    {"QPlainTextEdit", QLatin1StringView("TcxMemo")},
    {"QTextEdit", QLatin1StringView("TcxMemo")},
    {"QGroupBox", QLatin1StringView("TcxGroupBox")},
};

bool isOneOf(const QString& controlClass, std::initializer_list<QLatin1StringView> names)
{
    for (QLatin1StringView name : names)
        if (controlClass.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

namespace TControlClasses {

QString classOf(const QWidget* widget)
{
    const QVariant named = dynamicProperty(widget, vellmark::ClassProperty);
    if (named.isValid())
        return named.toString().trimmed();
    for (const TClassMapping& mapping : Mappings)
        if (widget->inherits(mapping.qtClass))
            return mapping.controlClass;
    return {};
}

bool holdsControls(const QString& controlClass)
{
    return isOneOf(controlClass, {QLatin1StringView("TcxGroupBox"), QLatin1StringView("TRadioGroup")});
}

TCaptionColumn captionColumn(const QString& controlClass)
{
    if (isOneOf(controlClass, {QLatin1StringView("TButton")}))
        return TCaptionColumn::zdCaption;
    if (isOneOf(controlClass, {QLatin1StringView("TLabel"), QLatin1StringView("TCheckBox"),
                               QLatin1StringView("TRadioButton"), QLatin1StringView("TFlatSpeedButton")}))
        return TCaptionColumn::Caption;
    return TCaptionColumn::None;
}

} // namespace TControlClasses
