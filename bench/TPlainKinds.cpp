/*
 * Maps a stored control class name to a plain Qt widget, described twice: as functions that create
 * it and set its text, and as the class and property names that give the same widget in a .ui
 * file. The floor uses the first half and the peer the second, so a setting changed in a make
 * function needs the same change in the entry's property list, or the two would no longer build
 * equal widgets. All lookups go through plainKind.
 */
#include "TPlainKinds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

// Serves the classes that need no setup. Each instance has the plain function signature the table
// stores, and the parent owns the widget.
template<typename T>
QWidget* make(QWidget* parent)
{
    return new T(parent);
}

// setEditText works only on an editable combo box, so the kind that shows its name depends on
// this.
QWidget* makeEditableCombo(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    return combo;
}

// Differs from makeDateEdit in its fixed display format; the other keeps the default one.
QWidget* makeDatePicker(QWidget* parent)
{
    auto* date = new QDateEdit(parent);
    date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date->setCalendarPopup(true);
    return date;
}

QWidget* makeDateEdit(QWidget* parent)
{
    auto* date = new QDateEdit(parent);
    date->setCalendarPopup(true);
    return date;
}

QWidget* makeCurrency(QWidget* parent)
{
    auto* currency = new QDoubleSpinBox(parent);
    currency->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return currency;
}

QWidget* makeFramedImage(QWidget* parent)
{
    auto* image = new QLabel(parent);
    image->setFrameShape(QFrame::StyledPanel);
    image->setAutoFillBackground(true);
    return image;
}

QWidget* makeFlatButton(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    return button;
}

// The cast is unchecked: an entry must pair setText<T> with a create function that makes a T.
template<typename T>
void setText(QWidget* widget, const QString& text)
{
    static_cast<T*>(widget)->setText(text);
}

void setEditText(QWidget* widget, const QString& text)
{
    static_cast<QComboBox*>(widget)->setEditText(text);
}

void setTitle(QWidget* widget, const QString& text)
{
    static_cast<QGroupBox*>(widget)->setTitle(text);
}

// Each entry lists the Qt class, create function, text source, text setter, text property and
// extra .ui properties. Where the source is None, the setter is null and the text property empty,
// so callers test the source first.
const QHash<QString, TPlainKind>& kinds()
{
    using T = TPlainText;
    const TUiProperty editable{"editable", "bool", "true"};
    const TUiProperty calendar{"calendarPopup", "bool", "true"};
    // Built on the first call and kept. Keys must be lower case, because plainKind lowers the name
    // it looks up.
    static const QHash<QString, TPlainKind> table{
        {QStringLiteral("tlabel"), {"QLabel", make<QLabel>, T::Caption, setText<QLabel>, "text", {}}},
        {QStringLiteral("tradiobutton"),
         {"QRadioButton", make<QRadioButton>, T::Caption, setText<QRadioButton>, "text", {}}},
        {QStringLiteral("tedit"), {"QLineEdit", make<QLineEdit>, T::Name, setText<QLineEdit>, "text", {}}},
        {QStringLiteral("tcheckbox"), {"QCheckBox", make<QCheckBox>, T::Caption, setText<QCheckBox>, "text", {}}},
        {QStringLiteral("tcombobox"),
         {"QComboBox", makeEditableCombo, T::Name, setEditText, "currentText", {editable}}},
        {QStringLiteral("tbutton"), {"QPushButton", make<QPushButton>, T::Caption, setText<QPushButton>, "text", {}}},
        {QStringLiteral("tdatetimepicker"),
         {"QDateEdit", makeDatePicker, T::None, nullptr, "", {calendar, {"displayFormat", "string", "yyyy-MM-dd"}}}},
        {QStringLiteral("tcxtextedit"), {"QLineEdit", make<QLineEdit>, T::None, nullptr, "", {}}},
        {QStringLiteral("tcxmemo"), {"QPlainTextEdit", make<QPlainTextEdit>, T::None, nullptr, "", {}}},
        {QStringLiteral("tcxdateedit"), {"QDateEdit", makeDateEdit, T::None, nullptr, "", {calendar}}},
        {QStringLiteral("tcxbuttonedit"), {"QLineEdit", make<QLineEdit>, T::None, nullptr, "", {}}},
        {QStringLiteral("tcxcurrencyedit"),
         {"QDoubleSpinBox", makeCurrency, T::None, nullptr, "",
          {{"buttonSymbols", "enum", "QAbstractSpinBox::NoButtons"}}}},
        {QStringLiteral("tcxcombobox"), {"QComboBox", makeEditableCombo, T::None, nullptr, "", {editable}}},
        {QStringLiteral("tcxmruedit"), {"QComboBox", makeEditableCombo, T::None, nullptr, "", {editable}}},
        {QStringLiteral("tcxcheckbox"), {"QCheckBox", make<QCheckBox>, T::None, nullptr, "", {}}},
        {QStringLiteral("tcxspinedit"), {"QSpinBox", make<QSpinBox>, T::None, nullptr, "", {}}},
        {QStringLiteral("tradiogroup"), {"QGroupBox", make<QGroupBox>, T::Name, setTitle, "title", {}}},
        {QStringLiteral("tcxgroupbox"), {"QGroupBox", make<QGroupBox>, T::Name, setTitle, "title", {}}},
        {QStringLiteral("tcximage"),
         {"QLabel", makeFramedImage, T::None, nullptr, "",
          {{"frameShape", "enum", "QFrame::StyledPanel"}, {"autoFillBackground", "bool", "true"}}}},
        {QStringLiteral("timage"), {"QLabel", make<QLabel>, T::None, nullptr, "", {}}},
        {QStringLiteral("tflatspeedbutton"),
         {"QToolButton", makeFlatButton, T::Caption, setText<QToolButton>, "text", {{"autoRaise", "bool", "true"}}}},
    };
    return table;
}

} // namespace

// Ignores case and surrounding spaces, so " TEdit " finds tedit. Returns null for an unknown
// class; otherwise the pointer stays valid, as the table is static and never changes.
const TPlainKind* plainKind(const QString& controlClass)
{
    const auto found = kinds().constFind(controlClass.trimmed().toLower());
    return found == kinds().cend() ? nullptr : &found.value();
}
