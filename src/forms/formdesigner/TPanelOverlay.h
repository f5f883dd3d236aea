// A transparent layer over one panel of the form layout designer. It lies
// beside the panel in the panel's parent, takes the panel's place and size
// whenever they change and stays above it, so that what it paints shows over
// the controls on the panel without being one of them: the designer hook, which
// designs the panel's children, never sees it.
//
// What it paints is a mark per watched control. When a control moves, is
// sized, shown, hidden or goes to another panel, only its mark where it was and
// where it is now are repainted: the layer is transparent, so repainting any of
// it repaints every control beneath, and the whole layer would be the whole
// panel.
#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class TPanelOverlay : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TPanelOverlay)

public:
    explicit TPanelOverlay(QWidget* panel);

    QWidget* panel() const { return FPanel; }

protected:
    // The controls whose marks the layer paints, replacing those before.
    void watch(const QList<QWidget*>& controls);
    // A control's rectangle in the layer, or an empty one when it is not shown
    // on the panel.
    QRect placeOf(const QWidget* control) const;
    // The rectangle the mark of a control at this place covers; none for an
    // empty place.
    virtual QRect markOf(const QWidget* control, const QRect& place) const = 0;
    // Repaints a control's mark where it was and where it is now, when the
    // two differ.
    void updateMarkOf(const QWidget* control);
    // Repaints a control's mark where it is, as its look changed in place.
    void repaintMarkOf(const QWidget* control);
    // Whether a mark is there and part of what this paint event paints.
    static bool shows(const QRect& mark, const QPaintEvent* event);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followPanel();
    void updateMark(const QRect& mark);

    QPointer<QWidget> FPanel;
    QList<QPointer<QWidget>> FWatched;
    // Where each watched control's mark was painted last.
    QHash<const QObject*, QRect> FMarks;
};
