// The controls of a live window as the design store sees them: found by
// walking the widget tree, described as coded, and given a stored design.
#pragma once

#include "TControlClasses.h"
#include "TControlRecord.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <optional>

class QWidget;

struct TLiveControl
{
    QWidget* widget = nullptr;
    QString name; // its object name, trimmed
    TControlClasses::TControlClass controlClass;
};

namespace TLiveForm {

// Every named descendant of form whose class is known, parents before the
// controls inside them, in group boxes and plain containers (scroll areas and
// tab widgets too) but not inside an editor. Excluded widgets and their
// contents, Qt's own widgets ("qt_…") and separate windows are left out.
QList<TLiveControl> controls(QWidget* form);

// The name two controls share, ignoring case, or an empty text.
QString duplicateName(const QList<TLiveControl>& controls);

// The controls as coded: positions relative to form (where a container left
// its layout, where the layout had placed them), visibility as set
// (not as shown), and as tabOrder each position in the coded focus chain of
// the controls that take Tab focus, 0 to n-1 (TTabPlacing.h).
QList<TControlRecord> describe(QWidget* form, const QList<TLiveControl>& controls);

// A stored coordinate or size as a widget can take it.
int onScreen(int value);

// Gives control the stored design of record: visibility, caption, font and
// colour, and, unless a layout places it, position (in its parent) and size.
void apply(const TLiveControl& control, const TControlRecord& record, std::optional<QPoint> position);

// Chains Tab through the controls that take Tab focus in the order of their
// tabOrder values (TTabPlacing.h): builtAndOrders are the controls in the
// order their rows were built, each with its row's tabOrder (negative: keeps
// its place).
void applyTabOrder(const QList<std::pair<QWidget*, int>>& builtAndOrders);

} // namespace TLiveForm
