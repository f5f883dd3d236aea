// Builds the surrogate of one control row: the class table of the control
// classes understood, and the properties each kind takes from its row.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class QWidget;
struct TControlRow;

class TSurrogateFactory
{
    Q_DISABLE_COPY_MOVE(TSurrogateFactory)

public:
    explicit TSurrogateFactory(QWidget* panel);

    // The surrogate of a row of a class the design knows (TControlKinds),
    // owned by and placed on the panel and named after the row's trimmed
    // controlName; null for an unknown class.
    QWidget* create(const TControlRow& row);

    // Chains the windowed surrogates in the order they were built, once,
    // after the last one is built; the window then orders them by their
    // tabOrder values (TTabPlacing.h).
    void applyTabOrder();

private:
    QWidget* FPanel;
    QList<QPointer<QWidget>> FWindowed; // in the order built
};
