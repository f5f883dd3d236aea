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

    // Whether a control class (trimmed, any case) has a surrogate kind.
    static bool knows(const QString& controlClass);

    // The surrogate of a row of a known class, owned by and placed on the panel
    // and named after the row's trimmed controlName; null for an unknown class.
    QWidget* create(const TControlRow& row);

    // Moves a windowed surrogate to a place in the tab order of the surrogates
    // built so far, as the host's framework does: later ones move up by one.
    void setTabOrder(QWidget* surrogate, int tabOrder);

private:
    void applyTabOrder();

    QWidget* FPanel;
    QList<QPointer<QWidget>> FTabOrder; // windowed surrogates in tab order
};
