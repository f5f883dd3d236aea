// The marks of the controls that may not be hidden (required fields and
// labels kept on purpose), shown over one panel of the form layout designer
// while a design session runs, so that the user knows before trying.
//
// Each mark is a small widget of its own beside the panel, in the panel's
// parent and above it, at its control's top right corner: the designer hook,
// which designs the panel's children, never sees it, and repaints elsewhere on
// the panel never reach it. A transparent layer over the whole panel was
// repainted, with every control beneath, whatever changed on the panel.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class TRequiredMarkers : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TRequiredMarkers)

public:
    // The side of a mark, in pixels.
    static constexpr int MarkSize = 9;

    explicit TRequiredMarkers(QWidget* panel);
    ~TRequiredMarkers() override;

    // The controls to mark, wherever they lie: those on this panel are marked.
    void setControls(const QList<QWidget*>& required);
    QList<QWidget*> controls() const;
    // The mark of a required control; shown while the control is shown on
    // this panel.
    QWidget* markOf(const QWidget* control) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place(const QWidget* control, QWidget* mark) const;
    void placeAll() const;
    void raiseAll() const;

    QPointer<QWidget> FPanel;
    QList<QPointer<QWidget>> FRequired;
    QHash<const QObject*, QPointer<QWidget>> FMarks;
};
