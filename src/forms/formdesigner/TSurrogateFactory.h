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

    // Where the surrogate being built asks to go in the tab order of the
    // surrogates built before it, as the host's framework places a control:
    // the ones from that place on move down by one.
    void setTabOrder(QWidget* surrogate, int tabOrder);
    // Chains the windowed surrogates in the tab order their rows asked for,
    // once, after the last one is built.
    void applyTabOrder();

private:
    struct TTabPlace
    {
        QPointer<QWidget> surrogate;
        qsizetype place; // among the windowed surrogates built before it
    };

    QWidget* FPanel;
    QList<TTabPlace> FTabPlaces; // one per windowed surrogate, in the order built
};
