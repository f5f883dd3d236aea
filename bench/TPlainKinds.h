// The plain Qt widget that stands for each control class in the floor and in
// the peer's .ui file: the class a surrogate of that kind is made from, set
// up to look the same (editable combo boxes, date edits with a calendar) and
// showing the same text (its caption, or its name where a surrogate shows it).
#pragma once

#include <QList>
#include <QString>

class QWidget;

enum class TPlainText { None, Caption, Name };

// One property as a .ui file writes it.
struct TUiProperty
{
    const char* name;
    const char* type; // "bool", "string", "enum"
    const char* value;
};

struct TPlainKind
{
    const char* qtClass;
    QWidget* (*create)(QWidget* parent);
    TPlainText text;
    void (*setText)(QWidget* widget, const QString& text); // null without text
    const char* textProperty;                              // the same for the .ui file
    QList<TUiProperty> uiProperties;                       // what create sets up
};

// The kind of a control class (trimmed, any case), or null when it has none.
const TPlainKind* plainKind(const QString& controlClass);
