// Arranging a selection in the form layout designer: align, distribute and
// same size, on the tool bar and on the surface's context menu, each one step
// to undo; and the grid that drags and resizes snap to. The store still takes
// whatever pixels the controls end on.
#include "TfrmDesignForm.h"
#include "ui_TfrmDesignForm.h"

#include "TDesignCommands.h"
#include "TDesignPictures.h"

#include "design/TFormDesignDocument.h"
#include "designer/TDesignGeometry.h"
#include "designer/TDesignerHook.h"

#include <QSet>
#include <QSettings>
#include <QUndoStack>

namespace {

// The designer's own choices, kept per user apart from the host's settings.
const QString SettingsOrganization = QStringLiteral("Vellmark");
// Every reader and writer below must name the same organization, application and keys, or a saved
// choice is not found again.
const QString SettingsApplication = QStringLiteral("FormDesigner");
const QString SnapKey = QStringLiteral("SnapToGrid");
const QString GridStepKey = QStringLiteral("GridStep");

// The result is parallel to the controls, index by index; placeControls relies on that when it
// pairs them again.
QList<QRect> boundsOf(const QList<QWidget*>& controls)
{
    QList<QRect> bounds;
    bounds.reserve(controls.size());
    for (const QWidget* control : controls)
        bounds << control->geometry();
    return bounds;
}

} // namespace

void TfrmDesignForm::setUpArrange()
{
    const std::pair<QAction*, TArrangePicture> pictures[] = {
        {ui->actAlignLefts, TArrangePicture::AlignLefts},
        {ui->actAlignRights, TArrangePicture::AlignRights},
        {ui->actAlignTops, TArrangePicture::AlignTops},
        {ui->actAlignBottoms, TArrangePicture::AlignBottoms},
        {ui->actAlignHorizontalCentres, TArrangePicture::AlignHorizontalCentres},
        {ui->actAlignVerticalCentres, TArrangePicture::AlignVerticalCentres},
        {ui->actDistributeHorizontally, TArrangePicture::DistributeHorizontally},
        {ui->actDistributeVertically, TArrangePicture::DistributeVertically},
        {ui->actSameWidth, TArrangePicture::SameWidth},
        {ui->actSameHeight, TArrangePicture::SameHeight},
        {ui->actSameSize, TArrangePicture::SameSize},
        {ui->actSnapToGrid, TArrangePicture::SnapToGrid},
    };
    for (const auto& [action, picture] : pictures)
        action->setIcon(ArrangePicture(picture));
    connect(ui->actAlignLefts, &QAction::triggered, this, &TfrmDesignForm::alignLefts);
    connect(ui->actAlignRights, &QAction::triggered, this, &TfrmDesignForm::alignRights);
    connect(ui->actAlignTops, &QAction::triggered, this, &TfrmDesignForm::alignTops);
    connect(ui->actAlignBottoms, &QAction::triggered, this, &TfrmDesignForm::alignBottoms);
    connect(ui->actAlignHorizontalCentres, &QAction::triggered, this, &TfrmDesignForm::alignHorizontalCentres);
    connect(ui->actAlignVerticalCentres, &QAction::triggered, this, &TfrmDesignForm::alignVerticalCentres);
    connect(ui->actDistributeHorizontally, &QAction::triggered, this, &TfrmDesignForm::distributeHorizontally);
    connect(ui->actDistributeVertically, &QAction::triggered, this, &TfrmDesignForm::distributeVertically);
    connect(ui->actSameWidth, &QAction::triggered, this, &TfrmDesignForm::makeSameWidth);
    connect(ui->actSameHeight, &QAction::triggered, this, &TfrmDesignForm::makeSameHeight);
    connect(ui->actSameSize, &QAction::triggered, this, &TfrmDesignForm::makeSameSize);

    // The stored choices are put into the widgets before the two connections that follow, so
    // loading them does not run the setters and write them straight back. With nothing stored,
    // snapping is off and the spin box keeps the value it already has.
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, SettingsOrganization, SettingsApplication);
    ui->actSnapToGrid->setChecked(settings.value(SnapKey, false).toBool());
    ui->spn_gridStep->setValue(settings.value(GridStepKey, ui->spn_gridStep->value()).toInt());
    connect(ui->actSnapToGrid, &QAction::toggled, this, &TfrmDesignForm::setSnapToGrid);
    connect(ui->spn_gridStep, &QSpinBox::valueChanged, this, &TfrmDesignForm::setGridStep);
}

void TfrmDesignForm::setSnapToGrid(bool snap)
{
    QSettings(QSettings::IniFormat, QSettings::UserScope, SettingsOrganization, SettingsApplication)
        .setValue(SnapKey, snap);
    // The setters save first and then pass the new state to the hook, so a change counts at once
    // in a running session.
    applyGrid();
}

// The step is saved even while snapping is off, and is used once it is turned on.
void TfrmDesignForm::setGridStep(int step)
{
    QSettings(QSettings::IniFormat, QSettings::UserScope, SettingsOrganization, SettingsApplication)
        .setValue(GridStepKey, step);
    applyGrid();
}

void TfrmDesignForm::applyGrid()
{
    // A step of 0 stands for no grid: with 8 in the spin box the hook gets 8 while snapping is
    // checked and 0 otherwise. Without a hook nothing is kept here, so this has to run again once
    // there is one.
    if (DesignHook)
        DesignHook->SetGridStep(ui->actSnapToGrid->isChecked() ? ui->spn_gridStep->value() : 0);
}

// Gives the part of the hook's selection that consists of surrogates, in the hook's order. The
// hook can also have the design panel itself selected, which must not be aligned or reset like a
// control. Without a session the list is empty.
QList<QWidget*> TfrmDesignForm::arrangedControls() const
{
    QList<QWidget*> controls;
    if (!DesignHook)
        return controls;
    const QList<QWidget*> all = surrogates();
    const QSet<QWidget*> known(all.cbegin(), all.cend());
    for (int i = 0; i < DesignHook->ControlCount(); ++i)
        if (QWidget* control = DesignHook->Controls(i); known.contains(control))
            controls << control;
    return controls;
}

// Turns target rectangles into one undo step. The two lists must have the same length and order,
// since bounds.at(i) belongs to controls.at(i).
void TfrmDesignForm::placeControls(const QList<QWidget*>& controls, const QList<QRect>& bounds, const QString& text)
{
    // Has to come before the document's bounds are read, because those serve both for the
    // comparison and as the values that undo returns to.
    takeShownChanges();
    QList<TPlacedBounds> changes;
    // Controls without a place and those already where they should be are left out. If lefts of
    // 10, 25 and 10 are all to become 10, only the second control yields a change.
    for (qsizetype i = 0; i < controls.size(); ++i)
        if (const qsizetype place = placeOf(controls.at(i)); place >= 0 && FDocument->bounds(place) != bounds.at(i))
            changes << TPlacedBounds{place, FDocument->bounds(place), bounds.at(i)};
    // An arrangement that changes nothing adds no step to undo. Otherwise push also runs the
    // command's redo, so nothing has to be moved here.
    if (!changes.isEmpty())
        FUndoStack->push(new TBoundsCommand(FDocument.get(), changes, text));
}

// The targets are computed from the widgets' geometry on the surface, while placeControls compares
// them with the document. The text becomes the name of the undo step, and distribute and makeSame
// work the same way.
void TfrmDesignForm::align(TAlignment alignment, const QString& text)
{
    const QList<QWidget*> controls = arrangedControls();
    placeControls(controls, AlignedBounds(boundsOf(controls), alignment), text);
}

// An empty selection passes through as two empty lists and ends in placeControls without a step.
void TfrmDesignForm::distribute(Qt::Orientation orientation, const QString& text)
{
    const QList<QWidget*> controls = arrangedControls();
    placeControls(controls, DistributedBounds(boundsOf(controls), orientation), text);
}

void TfrmDesignForm::makeSame(Qt::Orientations dimensions, const QString& text)
{
    const QList<QWidget*> controls = arrangedControls();
    placeControls(controls, SameSizeBounds(boundsOf(controls), dimensions), text);
}

// This slot and those after it only choose the operation; taking the action's own text keeps the
// undo step named like the command the user sees.
void TfrmDesignForm::alignLefts()
{
    align(TAlignment::Lefts, ui->actAlignLefts->text());
}

void TfrmDesignForm::alignRights()
{
    align(TAlignment::Rights, ui->actAlignRights->text());
}

void TfrmDesignForm::alignTops()
{
    align(TAlignment::Tops, ui->actAlignTops->text());
}

void TfrmDesignForm::alignBottoms()
{
    align(TAlignment::Bottoms, ui->actAlignBottoms->text());
}

void TfrmDesignForm::alignHorizontalCentres()
{
    align(TAlignment::HorizontalCentres, ui->actAlignHorizontalCentres->text());
}

void TfrmDesignForm::alignVerticalCentres()
{
    align(TAlignment::VerticalCentres, ui->actAlignVerticalCentres->text());
}

void TfrmDesignForm::distributeHorizontally()
{
    distribute(Qt::Horizontal, ui->actDistributeHorizontally->text());
}

void TfrmDesignForm::distributeVertically()
{
    distribute(Qt::Vertical, ui->actDistributeVertically->text());
}

// The orientation names the dimension to equalize: Horizontal is the width, Vertical the height.
void TfrmDesignForm::makeSameWidth()
{
    makeSame(Qt::Horizontal, ui->actSameWidth->text());
}

void TfrmDesignForm::makeSameHeight()
{
    makeSame(Qt::Vertical, ui->actSameHeight->text());
}

void TfrmDesignForm::makeSameSize()
{
    // Both flags go into one call, so width and height change in a single undo step.
    makeSame(Qt::Horizontal | Qt::Vertical, ui->actSameSize->text());
}
