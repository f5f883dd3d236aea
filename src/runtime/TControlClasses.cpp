/*
 * Finds the designer control class for a live widget. A class name set on the widget as a property
 * decides first; without one, the widget's Qt classes are searched from the most derived upwards.
 * Both ways go through named, which derives the caption column and the container flag from the
 * name, so equal names get equal traits.
 */
#include "TControlClasses.h"

#include "TDynamicProperty.h"

#include "vellmark/Runtime.h"

#include <QByteArrayView>
#include <QHash>
#include <QMetaObject>
#include <QVariant>
#include <QWidget>

namespace {

using namespace TControlClasses;

// Case is ignored, so "tbutton" matches "TButton".
bool isOneOf(const QString& controlClass, std::initializer_list<QLatin1StringView> names)
{
    for (QLatin1StringView name : names)
        if (controlClass.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A name outside the lists is kept with no caption column and as no container; a blank one leaves
// the name empty, which marks the widget as no control.
TControlClass named(const QString& name)
{
    TControlClass controlClass{name.trimmed()};
    const QString& n = controlClass.name;
    if (isOneOf(n, {QLatin1StringView("TButton")}))
        controlClass.captionColumn = TCaptionColumn::zdCaption;
    else if (isOneOf(n, {QLatin1StringView("TLabel"), QLatin1StringView("TCheckBox"),
                         QLatin1StringView("TRadioButton"), QLatin1StringView("TFlatSpeedButton")}))
        controlClass.captionColumn = TCaptionColumn::Caption;
    controlClass.holdsControls = isOneOf(n, {QLatin1StringView("TcxGroupBox"), QLatin1StringView("TRadioGroup")});
    return controlClass;
}

// The designer's control classes that a plain Qt widget stands for, by the
// Qt class it is or inherits from; the editor suite's other kinds are named
// through ClassProperty. No class here inherits from another.
const QHash<QByteArrayView, TControlClass>& mappings()
{
    // Built on first use and kept. The keys are views of string literals, which live as long as
    // the program, so they need no copies.
    static const QHash<QByteArrayView, TControlClass> byQtClass{
        {"QLabel", named(QStringLiteral("TLabel"))},
        {"QRadioButton", named(QStringLiteral("TRadioButton"))},
        {"QCheckBox", named(QStringLiteral("TCheckBox"))},
        {"QPushButton", named(QStringLiteral("TButton"))},
        {"QToolButton", named(QStringLiteral("TFlatSpeedButton"))},
        {"QDateTimeEdit", named(QStringLiteral("TDateTimePicker"))},
        {"QDoubleSpinBox", named(QStringLiteral("TcxCurrencyEdit"))},
        {"QSpinBox", named(QStringLiteral("TcxSpinEdit"))},
        {"QComboBox", named(QStringLiteral("TComboBox"))},
        {"QLineEdit", named(QStringLiteral("TEdit"))},
        {"QPlainTextEdit", named(QStringLiteral("TcxMemo"))},
        {"QTextEdit", named(QStringLiteral("TcxMemo"))},
        {"QGroupBox", named(QStringLiteral("TcxGroupBox"))},
    };
    return byQtClass;
}

} // namespace

namespace TControlClasses {

TControlClass classOf(const QWidget* widget)
{
    const QVariant property = dynamicProperty(widget, vellmark::ClassProperty);
    // A property that is set but blank still decides: the widget counts as no control, and its Qt
    // class is not tried.
    if (property.isValid())
        return named(property.toString());
    // The nearest of the widget's classes that is mapped.
    const QHash<QByteArrayView, TControlClass>& byQtClass = mappings();
    // Class names are compared by content, so derived widgets find their base: a QDateEdit has no
    // entry, its superclass QDateTimeEdit has one, and the result is TDateTimePicker. A plain
    // QWidget runs out of superclasses and gets the empty class.
    for (const QMetaObject* meta = widget->metaObject(); meta; meta = meta->superClass())
        if (const auto mapped = byQtClass.constFind(QByteArrayView(meta->className())); mapped != byQtClass.cend())
            return *mapped;
    return {};
}

} // namespace TControlClasses
