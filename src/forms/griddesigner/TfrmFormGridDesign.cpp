/*
 * Runs the designer window: each toolbar command calls the design document and reports the error
 * text it returns. The first showing restores the list layouts, checks the store and then loads
 * the unused fields, the main row and the columns. Commands that change the store or save post
 * open cell edits first and ask the user before writing. Enabling, disabling and clearing load the
 * columns again, which also empties the undo stack, while a save leaves the stack alone. Closing
 * by any route passes confirmClose once, with FClosing marking that the question is already
 * settled.
 */
#include "TfrmFormGridDesign.h"
#include "ui_TfrmFormGridDesign.h"

#include "TGridDesignColumns.h"
#include "TGridLayout.h"

#include "design/TGridDesignDocument.h"
#include "session/TMsgBox.h"
#include "store/TBatchUpdateModel.h"
#include "store/TClientTable.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QMdiSubWindow>
#include <QUndoStack>

namespace {

// The folder of the layout files: the same in every language.
const QString LayoutGroup = QStringLiteral("窗口表格列设置");
constexpr int ToolButtonHeight = 38;
constexpr int FontPixels = 12;

// A store made before the unique key of SD_FormGrid_Design may hold a column
// name twice; the store tool lists such rows and keeps the newest of each.
const char* const DuplicateNames = QT_TRANSLATE_NOOP(
    "TfrmFormGridDesign",
    "设计库中此表格有重复的列名：%1。\n"
    "请管理员运行 vellmark-store check 列出重复的记录，再运行 vellmark-store upgrade --keep-newest "
    "每个列名只保留最新的一条记录。");

// A time as the store gives it, to the second.
QString timeText(const QVariant& time)
{
    // A value that does not convert to a time is shown as the text it came as.
    const QDateTime at = time.toDateTime();
    return at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : time.toString();
}

} // namespace

TfrmFormGridDesign::TfrmFormGridDesign(const TSession& session, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmFormGridDesign>())
    , FSession(session)
    , FDocument(new TGridDesignDocument(session.db(), session.userName, this))
    , FUndoStack(new QUndoStack(this))
{
    // Set before setupUi, which names the window only when it has no name yet.
    setObjectName(QStringLiteral("frmFormGridDesign"));
    ui->setupUi(this);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(FontPixels);
    setFont(font);
    setWindowState(windowState() | Qt::WindowMaximized);

    const std::pair<QAction*, TImageList32::TPicture> pictures[] = {
        {ui->TEndDs, TImageList32::Save},        {ui->TAdd, TImageList32::Start},
        {ui->TzfCol, TImageList32::Search},      {ui->TDelAll, TImageList32::Hide},
        {ui->ToolButton1, TImageList32::Search}, {ui->ToolButton2, TImageList32::Search},
        {ui->Tclose, TImageList32::Close}};
    for (const auto& [action, picture] : pictures)
        action->setIcon(FSession.image(picture));
    for (QAction* action : ui->ToolBar1->actions())
        if (QWidget* button = ui->ToolBar1->widgetForAction(action)) {
            button->setFixedHeight(ToolButtonHeight);
            button->setObjectName(action->objectName());
        }
    connect(ui->TEndDs, &QAction::triggered, this, &TfrmFormGridDesign::TEndDsClick);
    connect(ui->TAdd, &QAction::triggered, this, &TfrmFormGridDesign::TAddClick);
    connect(ui->TzfCol, &QAction::triggered, this, &TfrmFormGridDesign::TzfColClick);
    connect(ui->TDelAll, &QAction::triggered, this, &TfrmFormGridDesign::TDelAllClick);
    connect(ui->ToolButton1, &QAction::triggered, this, &TfrmFormGridDesign::ToolButton1Click);
    connect(ui->ToolButton2, &QAction::triggered, this, &TfrmFormGridDesign::ToolButton2Click);
    connect(ui->Tclose, &QAction::triggered, this, &TfrmFormGridDesign::TcloseClick);
    // Needs the actions and panel made by setupUi and the undo stack made in the initialiser list.
    setUpHistory();

    ui->Tv1->bind(FDocument->columns(), gridColumnListColumns());
    ui->Tv2->bind(FDocument->unusedFields(), unusedFieldListColumns());
    ui->Tv2->setWholeRowSelect(true);
    // A double click enables the field, so it cannot also open an editor.
    ui->Tv2->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    connect(ui->Tv2, &QAbstractItemView::doubleClicked, this, &TfrmFormGridDesign::TAddClick);
    FSession.applyLookAndFeel(this);
}

// Defined here because the header only declares the Ui class, and unique_ptr needs the complete
// type to delete it.
TfrmFormGridDesign::~TfrmFormGridDesign() = default;

void TfrmFormGridDesign::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can be shown again after being hidden; loading a second time would read the lists
    // anew under the user's edits. Loading waits for the first showing because the caller sets
    // fDesignCode and fformId after construction.
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TfrmFormGridDesign::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the child window as a whole, not just the designer inside it.
    if (event->matches(QKeySequence::Cancel) && qobject_cast<QMdiSubWindow*>(parentWidget())) {
        CloseWindow();
        return;
    }
    // Outside an MDI child window QDialog turns Escape into reject(), which asks about unsaved
    // edits itself.
    QDialog::keyPressEvent(event);
}

// The layouts come first, so they are applied even when the store check or a load ends the method
// early.
void TfrmFormGridDesign::FormShow()
{
    FDocument->setDesignCode(fDesignCode);
    ui->gridName->setText(fDesignCode);
    // An unreadable layout file costs the user the arrangement, not the lists.
    for (TFieldGridView* view : {ui->Tv1, ui->Tv2})
        if (const QString error = RestoreGridLayout(LayoutName(view->objectName()), view, LayoutGroup);
            !error.isEmpty())
            TMsgBox::error(error);
    // A damaged store is named, a store that could not be read says why, and
    // the commands that write stay off.
    if (const TStoreSchema::TCheck schema = FDocument->checkSchema(); !schema.passed()) {
        TMsgBox::schemaFailure(schema);
        for (QAction* command : findChildren<QAction*>())
            command->setEnabled(command == ui->Tclose);
        // columnsLoaded has not run, so the history panel keeps the block on reverting that
        // setUpHistory gave it.
        return;
    }
    if (!LoadUnusedFields())
        return;
    ReportDuplicates();
    LoadMainRow();
    LoadColumns();
    ui->Tv1->setFocus();
}

bool TfrmFormGridDesign::LoadUnusedFields()
{
    if (const QString error = FDocument->loadUnusedFields(); !error.isEmpty()) {
        TMsgBox::storeError(error);
        return false;
    }
    return true;
}

void TfrmFormGridDesign::ReportDuplicates()
{
    // Each column is written by its row: the grid is still designed, but the
    // host cannot tell such columns apart.
    QStringList names;
    if (const QString error = FDocument->duplicateColumnNames(names); !error.isEmpty()) {
        TMsgBox::storeError(error);
        return;
    }
    // The text was only marked for translation where it is defined; tr() looks it up here, so the
    // context named there must stay this class's name.
    if (!names.isEmpty())
        TMsgBox::warning(tr(DuplicateNames).arg(names.join(tr("、"))));
}

void TfrmFormGridDesign::LoadMainRow()
{
    // Without its main row the grid is still designed; a failure here shows nothing.
    if (!FDocument->loadMainRow().isEmpty() || !FDocument->mainRow())
        return;
    const TGridMainRow& row = *FDocument->mainRow();
    ui->newProcedureName->setText(row.newProcedureName);
    ui->ProcedureParam->setPlainText(row.ProcedureParam);
    ui->GridType->setChecked(row.GridType == u"0");
}

bool TfrmFormGridDesign::LoadColumns()
{
    const QString error = FDocument->loadColumns();
    // Called on failure too, and before the message: undo steps hold row numbers of the earlier
    // load, so they must go either way, and a failed load blocks reverting.
    columnsLoaded(error.isEmpty());
    if (!error.isEmpty()) {
        TMsgBox::storeError(error);
        return false;
    }
    return true;
}

// Runs from the toolbar and from a double click in Tv2. The field is enabled in the store at once
// rather than kept as an edit, so both lists are read again, the columns only if the unused fields
// could be read.
void TfrmFormGridDesign::TAddClick()
{
    PostEdits();
    const int row = ui->Tv2->currentSourceRow();
    if (FDocument->unusedFields()->rowCount() == 0 || row < 0)
        return;
    if (!TMsgBox::ask(tr("确定要启用未使用列码?"), TMsgBox::InfoTitle))
        return;
    if (const QString error = FDocument->enableField(row); !error.isEmpty()) {
        TMsgBox::storeFailure(tr("操作时发生错误!"), error);
        return;
    }
    if (LoadUnusedFields())
        LoadColumns();
}

void TfrmFormGridDesign::TzfColClick()
{
    PostEdits();
    TClientTable* columns = FDocument->columns();
    if (columns->rowCount() == 0)
        return;
    const QVariantList selected = FDocument->selectedColumnIds();
    if (selected.isEmpty()) {
        TMsgBox::info(tr("请先选择记录!"));
        return;
    }

    // Narrows the list to the chosen rows while the question is open, so the user sees what would
    // be disabled. Each way out from here must lift the filter again.
    FDocument->showSelectedColumnsOnly(true);
    if (!TMsgBox::ask(tr("确定要停用选择的列记录吗?"), TMsgBox::WarningTitle)) {
        FDocument->showSelectedColumnsOnly(false);
        return;
    }
    {
        // The guard's scope covers both the reload and the lifting of the filter, so it ends only
        // once the list is whole again.
        const TSuspendedNotifications suspended(*columns);
        if (const QString error = FDocument->disableColumns(selected); error.isEmpty())
            LoadColumns();
        else
            TMsgBox::storeFailure(tr("停用列记录时发生错误!"), error);
        // Reached after a failure as well, so the other columns come back into view.
        FDocument->showSelectedColumnsOnly(false);
    }
}

void TfrmFormGridDesign::TDelAllClick()
{
    PostEdits();
    if (FDocument->columns()->rowCount() == 0)
        return;
    if (!TMsgBox::ask(tr("警告，清除所有列记录后,表格列将恢复至原开发模式?"), TMsgBox::WarningTitle))
        return;
    if (const QString error = FDocument->reset(); !error.isEmpty()) {
        TMsgBox::storeFailure(tr("清除所有列记录时发生错误!"), error);
        return;
    }
    LoadColumns();
}

void TfrmFormGridDesign::TEndDsClick()
{
    PostEdits();
    if (FDocument->gridName().isEmpty()) {
        TMsgBox::info(tr("表格名称不能为空!"));
        return;
    }
    if (FDocument->columns()->rowCount() == 0)
        return;
    if (!TMsgBox::ask(tr("确定要保存当前修改吗?"), TMsgBox::InfoTitle))
        return;
    SaveColumns();
}

// Saves in up to two passes. The first asks the document to report columns that both this user and
// another changed; if there are any, the user chooses a side and the second pass saves with that
// choice. The question comes at most once: whatever but Saved comes back from the second pass is
// reported as a failure.
bool TfrmFormGridDesign::SaveColumns()
{
    TGridSaveResult result = FDocument->save(fformId, TMergeChoice::Ask);
    if (result.outcome == TGridSaveResult::TOutcome::Conflicts) {
        // Asked with the store released; the answer then holds for this save.
        const QString list = result.conflicts.join(tr("、"));
        QString question;
        if (result.savedBy) {
            const QString other = QStringLiteral("“%1”").arg(*result.savedBy);
            // Passing all three texts to one arg() call fills them together, so a percent sign in
            // a user or column name is not taken for a place marker. Each sentence fills its own
            // markers before the two are joined.
            question = tr("%1已于%2保存了此表格的设计，以下列您也修改过：%3。\n").arg(other, timeText(result.savedAt), list)
                       + tr("确定：保留您的修改；取消：保留%1的修改。").arg(other);
        } else {
            question = tr("其他用户在您打开此窗口之后修改了以下列，您也修改过：%1。\n"
                          "确定：保留您的修改；取消：保留其他用户的修改。")
                           .arg(list);
        }
        // Cancel does not stop the save: it goes ahead with the other user's values for the listed
        // columns.
        const bool keepMine = TMsgBox::ask(question, TMsgBox::InfoTitle);
        result = FDocument->save(fformId, keepMine ? TMergeChoice::KeepMine : TMergeChoice::KeepTheirs);
    }
    // The columns and the unused fields' captions are saved together or not at all.
    if (result.outcome == TGridSaveResult::TOutcome::Saved) {
        // The columns are not loaded again here, so the undo steps stay; only the history panel
        // needs the new revision.
        reloadHistory();
        return true;
    }
    TMsgBox::storeFailure(tr("保存信息时发生错误"), result.reason, tr("修改仍未保存，可以再次保存。"));
    return false;
}

bool TfrmFormGridDesign::hasUnsavedEdits() const
{
    return FDocument->hasUnsavedEdits();
}

// Posts first, so that text still in an open cell counts as an edit. Declining to save discards
// the edits and lets the window close; an empty grid name or a failed save keeps it open.
bool TfrmFormGridDesign::confirmClose()
{
    PostEdits();
    if (!hasUnsavedEdits()
        || !TMsgBox::ask(tr("您还未保存设置，是否保存设置?"), TMsgBox::InfoTitle))
        return true;
    if (FDocument->gridName().isEmpty()) {
        TMsgBox::info(tr("表格名称不能为空!"));
        return false;
    }
    return SaveColumns();
}

void TfrmFormGridDesign::closeEvent(QCloseEvent* event)
{
    if (!FClosing && !confirmClose()) {
        event->ignore();
        return;
    }
    // QDialog::closeEvent calls reject() on a visible dialog, which would ask a second time
    // without this mark. The rollback clears it afterwards, so a window shown again asks again.
    const QScopedValueRollback closing(FClosing, true);
    QDialog::closeEvent(event);
}

void TfrmFormGridDesign::reject()
{
    // Asks only when reject() is entered directly, as by Escape; coming from closeEvent the answer
    // is already given.
    if (!FClosing && !confirmClose())
        return;
    const QScopedValueRollback closing(FClosing, true);
    QDialog::reject();
}

// Stops at the first failure, so the layout of Tv1 may already be stored when that of Tv2 fails.
void TfrmFormGridDesign::ToolButton1Click()
{
    for (TFieldGridView* view : {ui->Tv1, ui->Tv2})
        if (const QString error = SaveGridLayout(LayoutName(view->objectName()), view, LayoutGroup);
            !error.isEmpty()) {
            TMsgBox::error(error);
            return;
        }
}

void TfrmFormGridDesign::ToolButton2Click()
{
    if (const QString error = FDocument->fetchCaptions(); !error.isEmpty())
        TMsgBox::storeError(error);
}

void TfrmFormGridDesign::TcloseClick()
{
    ui->Tv2->setFocus();
    CloseWindow();
}

// Text in an open editor is not in the document's tables until it is posted. Commands that read,
// replace or save the lists therefore call this first, and the focus then leaves both lists.
void TfrmFormGridDesign::PostEdits()
{
    ui->Tv1->postEdit();
    ui->Tv2->postEdit();
    ui->gridName->setFocus();
}

// The window title is part of the file name: with the title "Abc", Tv1 is kept in "AbcTv1.dbg". A
// changed title no longer finds the layouts stored under the old one, and a missing file is not
// reported.
QString TfrmFormGridDesign::LayoutName(const QString& view) const
{
    return windowTitle().trimmed() + view;
}

// Closing only the dialog would leave an empty MDI frame behind. The subwindow closes the widget
// inside it, so closeEvent still asks about unsaved edits.
void TfrmFormGridDesign::CloseWindow()
{
    if (auto* child = qobject_cast<QMdiSubWindow*>(parentWidget()))
        child->close();
    else
        close();
}
