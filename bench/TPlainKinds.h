// The plain Qt widget that stands for each control class in the floor and in
// the peer's .ui file: the class a surrogate of that kind is made from.
#pragma once

#include <QString>

class QWidget;

struct TPlainKind
{
    const char* qtClass;
    QWidget* (*create)(QWidget* parent);
    // Sets the caption for the kinds that take one from their row, else null.
    void (*setCaption)(QWidget* widget, const QString& caption);
};

// The kind of a control class (trimmed, any case), or null when it has none.
const TPlainKind* plainKind(const QString& controlClass);
