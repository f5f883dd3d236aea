// A transparent layer over one panel of the form layout designer. It lies
// beside the panel in the panel's parent, takes the panel's place and size
// whenever they change and stays above it, so that what it paints shows over
// the controls on the panel without being one of them: the designer hook, which
// designs the panel's children, never sees it. It repaints when a control it
// watches moves, is sized, shown or hidden, or goes to another panel.
#pragma once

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
    // The controls whose changes repaint the layer, replacing those before.
    void watch(const QList<QWidget*>& controls);
    // A control's rectangle in the layer, or an empty one when it is not shown
    // on the panel.
    QRect placeOf(const QWidget* control) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followPanel();

    QPointer<QWidget> FPanel;
    QList<QPointer<QWidget>> FWatched;
};
