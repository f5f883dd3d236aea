// Tab order mode of the form layout designer: a number badge over each control
// of the design panel that Tab reaches, its place in the tab order, and the
// clicks that number the controls in turn. While it is shown it takes the
// mouse from the panel, so that a click numbers a control instead of selecting
// or dragging it.
#pragma once

#include "TPanelOverlay.h"

#include <QHash>

class TTabOrderBadges : public TPanelOverlay
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TTabOrderBadges)

public:
    enum class TKind {
        Numbered,   // numbered by a click since tab order mode began
        Unnumbered, // keeps its place after the numbered ones
        Fixed       // its kind takes no tab order from the store: it keeps its place
    };
    struct TBadge
    {
        QWidget* control = nullptr;
        int number = 0;
        TKind kind = TKind::Unnumbered;
    };

    explicit TTabOrderBadges(QWidget* panel);

    void setBadges(const QList<TBadge>& badges);
    QList<TBadge> badges() const;

signals:
    // A control that can be numbered was clicked.
    void clicked(QWidget* control);

protected:
    QRect markOf(const QWidget* control, const QRect& place) const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The rectangle of the badge of a control with these bounds, in the
    // panel's coordinates.
    static QRect badgeRect(const QRect& control, int number, const QFontMetrics& metrics);

    struct TEntry
    {
        QPointer<QWidget> control;
        int number;
        TKind kind;
    };
    QList<TEntry> FBadges;
    QHash<const QObject*, qsizetype> FIndex;
};
