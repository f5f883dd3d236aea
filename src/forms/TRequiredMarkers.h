// The marks of the controls that may not be hidden (required fields and
// labels kept on purpose), painted over one panel of the form layout designer
// while a design session runs, so that the user knows before trying.
#pragma once

#include "TPanelOverlay.h"

class TRequiredMarkers : public TPanelOverlay
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TRequiredMarkers)

public:
    // The side of a mark, in pixels.
    static constexpr int MarkSize = 9;

    explicit TRequiredMarkers(QWidget* panel);

    // The controls to mark, wherever they lie: those on this panel are marked.
    void setControls(const QList<QWidget*>& required);
    QList<QWidget*> controls() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QPointer<QWidget>> FRequired;
};
