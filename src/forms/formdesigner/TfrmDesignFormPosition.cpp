// The position strip of the form layout designer: the bounds of the one
// selected surrogate while a session runs, following drags, keys and undo; a
// value typed into it moves or sizes the surrogate, one step to undo. With
// none or several selected, or outside a session, it is empty and disabled.
#include "TfrmDesignForm.h"
#include "ui_TfrmDesignForm.h"

#include "designer/TDesignGeometry.h"
#include "designer/TDesignerHook.h"

#include <QSignalBlocker>
#include <QTimer>

#include <utility>

namespace {

// Each box's lowest value stands for no value and shows empty.
constexpr int NoPosition = -MaxDesignExtent - 1;
constexpr int NoSize = -1;
// Along a drag or a resize the strip shows new bounds at most this often:
// each new value repaints its box, and a mouse reports moves far faster than
// anyone reads numbers.
constexpr int GesturePaceMs = 40;

} // namespace

QList<QSpinBox*> TfrmDesignForm::positionBoxes() const
{
    return {ui->spn_left, ui->spn_top, ui->spn_width, ui->spn_height};
}

void TfrmDesignForm::setUpPositionStrip()
{
    ui->spn_left->setRange(NoPosition, MaxDesignExtent);
    ui->spn_top->setRange(NoPosition, MaxDesignExtent);
    ui->spn_width->setRange(NoSize, MaxDesignExtent);
    ui->spn_height->setRange(NoSize, MaxDesignExtent);
    for (QSpinBox* box : positionBoxes()) {
        box->setSpecialValueText(QStringLiteral(" "));
        // A typed value counts once it is entered, not at every digit.
        box->setKeyboardTracking(false);
        connect(box, &QSpinBox::valueChanged, this, &TfrmDesignForm::placeSelectedControl);
    }
    FPositionPace = new QTimer(this);
    FPositionPace->setSingleShot(true);
    FPositionPace->setInterval(GesturePaceMs);
    connect(FPositionPace, &QTimer::timeout, this, [this] {
        if (std::exchange(FPositionDue, false))
            followPosition();
    });
    showPosition();
}

void TfrmDesignForm::followPosition()
{
    // The first move of a burst shows at once, later ones when the pace
    // allows; the last one always shows.
    if (FPositionPace->isActive()) {
        FPositionDue = true;
        return;
    }
    showPosition();
    if (DesignHook && DesignHook->Dragging())
        FPositionPace->start();
}

void TfrmDesignForm::selectionChanged()
{
    const int count = DesignHook ? DesignHook->ControlCount() : 0;
    QWidget* single = count == 1 ? DesignHook->Controls(0) : nullptr;
    FPositioned = single && placeOf(single) >= 0 ? single : nullptr;
    showPosition();
    // The design panel and the window itself are only ever selected alone:
    // two selected are two surrogates.
    for (QAction* action : {ui->actAlignLefts, ui->actAlignRights, ui->actAlignTops, ui->actAlignBottoms,
                            ui->actAlignHorizontalCentres, ui->actAlignVerticalCentres, ui->actSameWidth,
                            ui->actSameHeight, ui->actSameSize})
        action->setEnabled(count >= 2);
    ui->actDistributeHorizontally->setEnabled(count >= 3);
    ui->actDistributeVertically->setEnabled(count >= 3);
}

void TfrmDesignForm::showPosition()
{
    const QRect bounds = FPositioned ? FPositioned->geometry() : QRect();
    const int values[] = {FPositioned ? bounds.x() : NoPosition, FPositioned ? bounds.y() : NoPosition,
                          FPositioned ? bounds.width() : NoSize, FPositioned ? bounds.height() : NoSize};
    const QList<QSpinBox*> boxes = positionBoxes();
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        // A spin box repaints on every value set, even the same: along a
        // drag, only the boxes whose value changes are set.
        if (boxes.at(i)->value() != values[i]) {
            const QSignalBlocker quiet(boxes.at(i));
            boxes.at(i)->setValue(values[i]);
        }
        boxes.at(i)->setEnabled(FPositioned != nullptr);
    }
}

void TfrmDesignForm::placeSelectedControl()
{
    if (!FPositioned)
        return;
    const QRect bounds(ui->spn_left->value(), ui->spn_top->value(), ui->spn_width->value(), ui->spn_height->value());
    // Typed down to a box's lowest value, the box shows the control's again.
    if (bounds.x() == NoPosition || bounds.y() == NoPosition || bounds.width() == NoSize || bounds.height() == NoSize) {
        showPosition();
        return;
    }
    placeControls({FPositioned}, {bounds}, tr("输入位置"));
}
