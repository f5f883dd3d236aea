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

template<typename T>
QWidget* make(QWidget* parent)
{
    return new T(parent);
}

template<typename T>
void setText(QWidget* widget, const QString& caption)
{
    static_cast<T*>(widget)->setText(caption);
}

const QHash<QString, TPlainKind>& kinds()
{
    static const QHash<QString, TPlainKind> table{
        {QStringLiteral("tlabel"), {"QLabel", make<QLabel>, setText<QLabel>}},
        {QStringLiteral("tradiobutton"), {"QRadioButton", make<QRadioButton>, setText<QRadioButton>}},
        {QStringLiteral("tedit"), {"QLineEdit", make<QLineEdit>, nullptr}},
        {QStringLiteral("tcheckbox"), {"QCheckBox", make<QCheckBox>, setText<QCheckBox>}},
        {QStringLiteral("tcombobox"), {"QComboBox", make<QComboBox>, nullptr}},
        {QStringLiteral("tbutton"), {"QPushButton", make<QPushButton>, setText<QPushButton>}},
        {QStringLiteral("tdatetimepicker"), {"QDateEdit", make<QDateEdit>, nullptr}},
        {QStringLiteral("tcxtextedit"), {"QLineEdit", make<QLineEdit>, nullptr}},
        {QStringLiteral("tcxmemo"), {"QPlainTextEdit", make<QPlainTextEdit>, nullptr}},
        {QStringLiteral("tcxdateedit"), {"QDateEdit", make<QDateEdit>, nullptr}},
        {QStringLiteral("tcxbuttonedit"), {"QLineEdit", make<QLineEdit>, nullptr}},
        {QStringLiteral("tcxcurrencyedit"), {"QDoubleSpinBox", make<QDoubleSpinBox>, nullptr}},
        {QStringLiteral("tcxcombobox"), {"QComboBox", make<QComboBox>, nullptr}},
        {QStringLiteral("tcxmruedit"), {"QComboBox", make<QComboBox>, nullptr}},
        {QStringLiteral("tcxcheckbox"), {"QCheckBox", make<QCheckBox>, nullptr}},
        {QStringLiteral("tcxspinedit"), {"QSpinBox", make<QSpinBox>, nullptr}},
        {QStringLiteral("tradiogroup"), {"QGroupBox", make<QGroupBox>, nullptr}},
        {QStringLiteral("tcxgroupbox"), {"QGroupBox", make<QGroupBox>, nullptr}},
        {QStringLiteral("tcximage"), {"QLabel", make<QLabel>, nullptr}},
        {QStringLiteral("timage"), {"QLabel", make<QLabel>, nullptr}},
        {QStringLiteral("tflatspeedbutton"), {"QToolButton", make<QToolButton>, setText<QToolButton>}},
    };
    return table;
}

} // namespace

const TPlainKind* plainKind(const QString& controlClass)
{
    const auto found = kinds().constFind(controlClass.trimmed().toLower());
    return found == kinds().cend() ? nullptr : &found.value();
}
