// The history panel of the form layout designer: the revisions of this
// window's layout from the store, the controls a chosen revision changed
// selected on the design surface, and a revision or one change of it taken
// back in the session. Taking back is an edit like a reset: one step on the
// undo stack that gives controls their values from before the revision, and
// the next save writes them under the merge rules of any edit.
#include "TfrmDesignForm.h"
#include "ui_TfrmDesignForm.h"

#include "TDesignCommands.h"
#include "forms/views/TDesignHistoryPanel.h"
#include "forms/views/THistoryPicture.h"

#include "design/TFormDesignDocument.h"
#include "designer/TDesignerHook.h"
#include "store/TStoreTables.h"

#include <QHash>
#include <QUndoStack>

namespace {

// The written column of a control row with this name, or -1.
int layoutColumnNamed(const QString& name)
{
    // Case is ignored, so the history may spell a column differently from the layout's own name.
    for (int column = 0; column < lcCount; ++column)
        if (layoutColumnName(column).compare(name, Qt::CaseInsensitive) == 0)
            return column;
    return -1;
}

// A value from the history as the design document holds its column.
QVariant layoutValue(int column, const QVariant& stored)
{
    switch (column) {
    case lcVisible:
        // Brings the stored forms of a flag to 1 or 0: true, -1 and the text "True" give 1, while
        // 0, "0", "false" and an empty text give 0.
        return stored.toBool() || stored.toInt() != 0 ? 1 : 0;
    case lcCaption:
        return stored.toString();
    default:
        return stored.toInt();
    }
}

} // namespace

void TfrmDesignForm::setUpHistory()
{
    ui->actHistory->setIcon(HistoryPicture());
    ui->THistory->setDefaultAction(ui->actHistory);
    connect(ui->actHistory, &QAction::toggled, this, &TfrmDesignForm::showHistory);
    // The panel asks the same function that revertChanges applies again, so what is offered and
    // what is done follow one rule.
    ui->pnl_history->setRevertCheck([this](const THistoryChange& change) { return whyNotRevertible(change); });
    connect(ui->pnl_history, &TDesignHistoryPanel::revisionChosen, this, &TfrmDesignForm::markRevision);
    connect(ui->pnl_history, &TDesignHistoryPanel::revertRequested, this, &TfrmDesignForm::revertChanges);
    // A control deleted or restored can or cannot be taken back.
    connect(FUndoStack, &QUndoStack::indexChanged, ui->pnl_history, &TDesignHistoryPanel::recheck);
}

void TfrmDesignForm::showHistory(bool on)
{
    // The panel must be made visible first, because reloadHistory does nothing while it is hidden.
    ui->pnl_history->setVisible(on);
    if (on)
        reloadHistory();
}

void TfrmDesignForm::reloadHistory()
{
    // The false keeps Qt from opening the connection if it is closed; the panel gets it as it is.
    if (ui->pnl_history->isVisible())
        ui->pnl_history->load(QSqlDatabase::database(ADOConnection1, false), fDesignCode,
                              TDesignHistory::FormKind);
}

// Returns the first match, ignoring case, or -1. Controls deleted in this session are found too,
// so callers test isDeleted themselves.
qsizetype TfrmDesignForm::placeNamed(const QString& controlName) const
{
    for (qsizetype place = 0; place < FDocument->count(); ++place)
        if (FDocument->row(place).controlName.compare(controlName, Qt::CaseInsensitive) == 0)
            return place;
    return -1;
}

void TfrmDesignForm::markRevision(const QList<THistoryChange>& changes)
{
    QList<QWidget*> controls;
    for (const THistoryChange& change : changes) {
        if (change.row.table.compare(TStoreTables::FormControls, Qt::CaseInsensitive) != 0
            || change.row.designCode != FDocument->designCode())
            continue;
        const qsizetype place = placeNamed(change.row.rowKey);
        // A revision lists a change for each column, so a control that was both moved and resized
        // turns up more than once but is selected once.
        if (place >= 0 && !FDocument->isDeleted(place) && !controls.contains(FSurrogates.at(place)))
            controls << FSurrogates.at(place);
    }
    if (DesignHook)
        DesignHook->SetSelection(controls);
}

// Returns an empty string when the change can be taken back, otherwise the reason to show. The
// order matters: the place is checked before it indexes the document, and the column before it
// indexes the values.
QString TfrmDesignForm::whyNotRevertible(const THistoryChange& change) const
{
    if (change.row.designCode != FDocument->designCode())
        return tr("这项修改属于另一个设计 %1").arg(change.row.designCode);
    // No change of the header row can be taken back here; the height only gets a message of its
    // own that points to the splitter.
    if (change.row.table.compare(TStoreTables::FormHeader, Qt::CaseInsensitive) == 0)
        return change.column.column.compare(QStringLiteral("ParentHeight"), Qt::CaseInsensitive) == 0
                   ? tr("设计区的高度不能在此撤回，请拖动分隔条调整")
                   : tr("设计器不修改窗口的这个字段");
    if (change.row.table.compare(TStoreTables::FormControls, Qt::CaseInsensitive) != 0)
        return tr("设计器不修改表 %1").arg(change.row.table);
    if (change.row.kind == TRowChange::TKind::Added)
        return tr("这个控件是这次修改新增的，设计器不能删除它");
    if (change.row.kind == TRowChange::TKind::Removed)
        return tr("这个控件被这次修改删除了，设计器不能恢复它");
    const qsizetype place = placeNamed(change.row.rowKey);
    if (place < 0)
        return tr("设计中没有这个控件");
    if (FDocument->isDeleted(place))
        return tr("这个控件已在本次设计中删除");
    const int column = layoutColumnNamed(change.column.column);
    if (column < 0)
        return tr("设计器不修改这个字段");
    // An invalid value marks a column that the document does not hold for this control, so there
    // is nothing to put the old value into.
    if (!FDocument->values(place)[column].isValid())
        return tr("这类控件的这个字段不由设计器修改");
    // layoutValue would turn a null into 0 or an empty text, which the control never had.
    if (change.column.before.isNull())
        return tr("修改前没有值，不能撤回");
    // Only hiding is refused: for a required control an earlier value of 0 is turned down, while 1
    // passes.
    if (column == lcVisible && layoutValue(column, change.column.before).toInt() == 0 && FDocument->isRequired(place))
        return tr("这个控件必须显示，不能隐藏");
    return {};
}

// Merges the changes into one target per control, then pushes only what differs from the document.
void TfrmDesignForm::revertChanges(const QList<THistoryChange>& changes, const QString& step)
{
    if (!DesignHook)
        return;
    // The current values read below become the undo state, so pending changes on the surface have
    // to be taken in first.
    takeShownChanges();
    // Each control's values with the columns of the changes as they were before.
    QHash<qsizetype, TLayoutValues> targets;
    // A QHash has no dependable order; this list keeps the controls in the order in which the
    // changes first name them.
    QList<qsizetype> order;
    for (const THistoryChange& change : changes) {
        // Changes that cannot be taken back are skipped one by one, and the rest of the revision
        // still goes ahead.
        if (!whyNotRevertible(change).isEmpty())
            continue;
        const qsizetype place = placeNamed(change.row.rowKey);
        if (!targets.contains(place)) {
            // Starts from the current values, so columns without a change stay as they are.
            // Earlier values of Left 10 and Width 80 for one control end up in one target, with
            // its top and height untouched.
            targets.insert(place, FDocument->values(place));
            order << place;
        }
        const int column = layoutColumnNamed(change.column.column);
        targets[place][column] = layoutValue(column, change.column.before);
    }
    QList<TDesignLook> looksBefore;
    QList<TDesignLook> looksAfter;
    TTabOrderCommand::TState tabsBefore{{}, FDocument->tabNumbered()};
    TTabOrderCommand::TState tabsAfter{{}, FDocument->tabNumbered()};
    for (const qsizetype place : std::as_const(order)) {
        const TLayoutValues& target = targets.value(place);
        const TDesignLook now = FDocument->lookOf(place);
        // The last field is the hidden flag, the reverse of the visible column: 1 gives false and
        // 0 gives true. A control without a caption column gets nullopt, which is not the same as
        // an empty caption.
        TDesignLook after{place,
                          QRect(target[lcLeft].toInt(), target[lcTop].toInt(), target[lcWidth].toInt(),
                                target[lcHeight].toInt()),
                          target[lcCaption].isValid() ? std::optional<QString>(target[lcCaption].toString())
                                                      : std::nullopt,
                          target[lcVisible].toInt() == 0};
        if (after != now) {
            looksBefore << now;
            looksAfter << after;
        }
        const QVariant& tabNow = FDocument->values(place)[lcTabOrder];
        // The tab order is not part of a look, so it is compared and collected separately; a
        // control can land in both lists, in one or in neither.
        if (tabNow.isValid() && tabNow.toInt() != target[lcTabOrder].toInt()) {
            tabsBefore.values.append({place, tabNow.toInt()});
            tabsAfter.values.append({place, target[lcTabOrder].toInt()});
        }
    }
    // Leaves before beginMacro, since an empty macro would still appear as a step to undo.
    if (looksAfter.isEmpty() && tabsAfter.values.isEmpty())
        return;
    // The macro joins the two commands, so one undo takes back both looks and tab order.
    FUndoStack->beginMacro(step);
    if (!looksAfter.isEmpty())
        FUndoStack->push(new TResetCommand(FDocument.get(), looksBefore, looksAfter, step));
    if (!tabsAfter.values.isEmpty())
        FUndoStack->push(new TTabOrderCommand(FDocument.get(), tabsBefore, tabsAfter, step));
    FUndoStack->endMacro();
}
