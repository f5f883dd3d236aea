// The Qt layouts of a live window under a stored design. A container whose
// layout places controls keeps it while the design moves none of them: its
// controls take visibility, caption, font and colour in place and hidden ones
// leave no gap. Once the design moves or sizes one of them, the container
// leaves its layout (it no longer reflows) and its controls take their
// designed positions; it rejoins the layout when the design no longer moves
// any of them.
#pragma once

#include "TControlRecord.h"
#include "TLayoutHolders.h"
#include "TLiveForm.h"

#include <QHash>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

class QWidget;

struct TDesignedControl
{
    TLiveControl control;
    const TControlRecord* record = nullptr;
};

class TLiveLayouts
{
    Q_DISABLE_COPY_MOVE(TLiveLayouts)

public:
    // Lays out form as it will show where it or part of it is not shown yet:
    // polished, sized as showing would size it, every layout from the window
    // down to form's controls activated for the size its widget has.
    static void settle(QWidget* form);

    // Where the layouts place widget, relative to form: for a container that
    // left its layout, where the layout had placed it.
    static QRect codedGeometry(QWidget* form, const QWidget* widget);

    // Whether a layout (kept or left) places any of the controls.
    static bool placeAny(const QList<TDesignedControl>& designed);

    // Settles form and lets each container that places designed controls with
    // a layout keep it, leave it or rejoin it. coded holds the geometries the
    // window was registered with, by lower-case control name; a control
    // without one is compared with where its layout places it.
    TLiveLayouts(QWidget* form, const QList<TDesignedControl>& designed, const QHash<QString, QRect>& coded);

    // Where the design puts widget in its parent, or nothing where the
    // container's layout places it. Relative to the nearest designed control
    // round it, wherever a layout has moved that one.
    std::optional<QPoint> designedPosition(const QWidget* widget) const;

    // Once the controls took their design: the label of a form layout's row
    // is hidden with its field, and one that is no control of the design
    // follows its field where the field left the layout.
    void finish() const;

private:
    static bool placeAny(TLayoutHolders& holders, const QList<TDesignedControl>& designed);
    bool isMoved(const TDesignedControl& designed) const;
    // The designed control round widget, or nothing.
    const QWidget* anchorOf(const QWidget* widget) const;

    QWidget* FForm;
    QHash<const QWidget*, const TControlRecord*> FDesigned;
    QList<const QWidget*> FOrder;
    QHash<QString, QRect> FCoded;
    // Filled as the layouts are asked about; they hold the same widgets all along.
    mutable TLayoutHolders FHolders;
};
