/*
 * Edits the column setup of one grid, the one named by fDesignCode. Tv1 lists the columns in use,
 * Tv2 the fields not in use, and the commands pass fields from one list to the other through
 * TGridDesignStore. Data is read once, on the first show, after the view layouts are restored and
 * the store's schema is checked. Commands that write columns post open cell edits first, ask the
 * user, then write. Enabling, disabling and clearing reach the store at once, while edited cells
 * wait for SaveColumns. FColumnsState holds the columns as loaded; the save and the question on
 * closing both compare against it.
 */
#include "TfrmFormGridDesign.h"
#include "ui_TfrmFormGridDesign.h"

#include "TGridDesignColumns.h"
#include "TGridLayout.h"

#include "host/TMsgBox.h"
#include "store/TBatchUpdateModel.h"
#include "store/TClientTable.h"
#include "store/TGridDesignStore.h"
#include "store/TStoreSchema.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QMdiSubWindow>

QPointer<TfrmFormGridDesign> frmFormGridDesign;

namespace {

// Names kept in files and in the store: the same in every language.
const QString LayoutGroup = QStringLiteral("窗口表格列设置");
// A field whose trimmed caption equals this text counts as not captioned yet. ToolButton2Click
// fills in those fields alone, so a caption the user typed is kept.
const QString NoCaption = QStringLiteral("未起用");
constexpr int ToolButtonHeight = 38;
constexpr int FontPixels = 12;

} // namespace

TfrmFormGridDesign::TfrmFormGridDesign(const TSession& session, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmFormGridDesign>())
    , FSession(session)
    , CDS_GridColumns(new TClientTable(this))
    , ADOQueryNoUse(new TBatchUpdateModel(this))
{
    // Set before setupUi, which names the dialog only while its name is still empty.
    setObjectName(QStringLiteral("frmFormGridDesign"));
    ui->setupUi(this);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(FontPixels);
    setFont(font);
    setWindowState(windowState() | Qt::WindowMaximized);
    CDS_GridColumns->setObjectName(QStringLiteral("CDS_GridColumns"));
    ADOQueryNoUse->setObjectName(QStringLiteral("ADOQueryNoUse"));

    const std::pair<QAction*, int> pictures[] = {{ui->TEndDs, 1},      {ui->TAdd, 6},        {ui->TzfCol, 5},
                                                 {ui->TDelAll, 2},     {ui->ToolButton1, 5}, {ui->ToolButton2, 5},
                                                 {ui->Tclose, 4}};
    for (const auto& [action, picture] : pictures) {
        action->setIcon(FSession.image(picture));
        // An action without a widget on the toolbar yields null here; it still has its picture.
        if (QWidget* button = ui->ToolBar1->widgetForAction(action)) {
            button->setFixedHeight(ToolButtonHeight);
            button->setObjectName(action->objectName());
        }
    }
    connect(ui->TEndDs, &QAction::triggered, this, &TfrmFormGridDesign::TEndDsClick);
    connect(ui->TAdd, &QAction::triggered, this, &TfrmFormGridDesign::TAddClick);
    connect(ui->TzfCol, &QAction::triggered, this, &TfrmFormGridDesign::TzfColClick);
    connect(ui->TDelAll, &QAction::triggered, this, &TfrmFormGridDesign::TDelAllClick);
    connect(ui->ToolButton1, &QAction::triggered, this, &TfrmFormGridDesign::ToolButton1Click);
    connect(ui->ToolButton2, &QAction::triggered, this, &TfrmFormGridDesign::ToolButton2Click);
    connect(ui->Tclose, &QAction::triggered, this, &TfrmFormGridDesign::TcloseClick);

    ui->Tv1->bind(CDS_GridColumns, gridColumnListColumns());
    ui->Tv2->bind(ADOQueryNoUse, unusedFieldListColumns());
    ui->Tv2->setWholeRowSelect(true);
    // A double click enables the field, so it cannot also open an editor.
    ui->Tv2->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    connect(ui->Tv2, &QAbstractItemView::doubleClicked, this, &TfrmFormGridDesign::TAddClick);
    FSession.applyLookAndFeel(this);
}

TfrmFormGridDesign::~TfrmFormGridDesign()
{
    // Cleared before the members and base classes are torn down, which is earlier than QPointer
    // would do it by itself.
    frmFormGridDesign = nullptr;
}

void TfrmFormGridDesign::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show events come again whenever the window is hidden and shown. Loading a second time would
    // overwrite edits not yet saved.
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
    // Outside an MDI area QDialog turns Escape into reject(), which asks about unsaved edits as
    // closeEvent does.
    QDialog::keyPressEvent(event);
}

// The layouts come first because they do not depend on the store: they are restored even when the
// schema check or a load then ends the method early.
void TfrmFormGridDesign::FormShow()
{
    ui->gridName->setText(fDesignCode);
    // An unreadable layout file costs the user the arrangement, not the lists.
    for (TFieldGridView* view : {ui->Tv1, ui->Tv2})
        if (const QString error = RestoreGridLayout(LayoutName(view->objectName()), view, LayoutGroup);
            !error.isEmpty())
            TMsgBox::error(error);
    // A damaged store is named, and the commands that write stay off.
    if (const QString missing = TStoreSchema::missing(FSession.db(), TStoreSchema::gridDesigner());
        !missing.isEmpty()) {
        TMsgBox::error(missing);
        // findChildren searches recursively, so actions owned by child widgets go off too. Tclose
        // stays on to leave a way out.
        for (QAction* command : findChildren<QAction*>())
            command->setEnabled(command == ui->Tclose);
        return;
    }
    // After a failure here the columns are not tried, so the user gets one error box instead of
    // two.
    if (!LoadUnusedFields())
        return;
    LoadMainRow();
    LoadColumns();
    ui->Tv1->setFocus();
}

// False means the error has already been shown; callers just stop.
bool TfrmFormGridDesign::LoadUnusedFields()
{
    if (const QString error = Store().loadUnusedFields(*ADOQueryNoUse); !error.isEmpty()) {
        TMsgBox::storeError(error);
        return false;
    }
    return true;
}

void TfrmFormGridDesign::LoadMainRow()
{
    std::optional<TGridMainRow> row;
    // Without its main row the grid is still designed; a failure here shows nothing.
    if (!Store().loadMainRow(row).isEmpty() || !row)
        return;
    ui->newProcedureName->setText(row->newProcedureName);
    ui->ProcedureParam->setPlainText(row->ProcedureParam);
    // Compared as text: exactly "0" ticks the box, while an empty value or "1" leaves it clear.
    ui->GridType->setChecked(row->GridType == u"0");
}

bool TfrmFormGridDesign::LoadColumns()
{
    // Declared outside the block so that the suspended notifications are over before an error box
    // opens.
    QString error;
    {
        const TSuspendedNotifications suspended(*CDS_GridColumns);
        error = Store().loadColumns(*CDS_GridColumns);
        // Rebuilt even when the load failed, so that loaded has one entry for each row now in the
        // table. Entries are found by position: loaded.at(2).at(5) is the value read for row 2,
        // column 5.
        FColumnsState = {};
        for (int row = 0; row < CDS_GridColumns->rowCount(); ++row) {
            QVariantList values;
            for (int column = 0; column < CDS_GridColumns->columnCount(); ++column)
                values << CDS_GridColumns->value(row, column);
            FColumnsState.loaded << values;
        }
        FColumnsState.stored = FColumnsState.loaded;
    }
    if (!error.isEmpty()) {
        TMsgBox::storeError(error);
        return false;
    }
    return true;
}

void TfrmFormGridDesign::TAddClick()
{
    // Text in an open cell editor is not in the model yet, so it is posted before anything is read
    // from there.
    PostEdits();
    const int row = ui->Tv2->currentSourceRow();
    if (ADOQueryNoUse->rowCount() == 0 || row < 0)
        return;
    if (!TMsgBox::ask(tr("确定要启用未使用列码?"), TMsgBox::InfoTitle))
        return;
    const QString fieldName = ADOQueryNoUse->value(row, QStringLiteral("fieldName")).toString();
    if (const QString error = Store().enableField(fieldName); !error.isEmpty()) {
        TMsgBox::storeFailure(tr("操作时发生错误!"), error);
        return;
    }
    // Enabling a field changes both lists, so both are read again.
    if (LoadUnusedFields())
        LoadColumns();
}

void TfrmFormGridDesign::TzfColClick()
{
    PostEdits();
    if (CDS_GridColumns->rowCount() == 0)
        return;
    const int sel = CDS_GridColumns->columnIndex(QStringLiteral("sel"));
    bool anySelected = false;
    for (int row = 0; row < CDS_GridColumns->rowCount() && !anySelected; ++row)
        anySelected = CDS_GridColumns->value(row, sel).toBool();
    if (!anySelected) {
        TMsgBox::info(tr("请先选择记录!"));
        return;
    }

    // The lambda holds sel by value because the table keeps the filter after this method returns.
    // With 5 columns and 2 of them ticked, the list shows those 2 while the question is asked, and
    // the loop below collects just their names.
    CDS_GridColumns->setFilter([sel](const QVariantList& row) { return row.value(sel).toBool(); });
    CDS_GridColumns->setFiltered(true);
    if (!TMsgBox::ask(tr("确定要停用选择的列记录吗?"), TMsgBox::WarningTitle)) {
        CDS_GridColumns->setFiltered(false);
        return;
    }
    {
        // Lasts until the filter is off again, so the views are not told of the steps in between.
        const TSuspendedNotifications suspended(*CDS_GridColumns);
        QStringList columnNames;
        for (int row = 0; row < CDS_GridColumns->rowCount(); ++row)
            columnNames << CDS_GridColumns->value(row, QStringLiteral("ColumnName")).toString().trimmed();
        if (const QString error = Store().disableColumns(columnNames); error.isEmpty())
            LoadColumns();
        else
            TMsgBox::storeFailure(tr("停用列记录时发生错误!"), error);
        CDS_GridColumns->setFiltered(false);
    }
}

void TfrmFormGridDesign::TDelAllClick()
{
    PostEdits();
    if (CDS_GridColumns->rowCount() == 0)
        return;
    if (!TMsgBox::ask(tr("警告，清除所有列记录后,表格列将恢复至原开发模式?"), TMsgBox::WarningTitle))
        return;
    if (const QString error = Store().deleteColumns(); !error.isEmpty()) {
        TMsgBox::storeFailure(tr("清除所有列记录时发生错误!"), error);
        return;
    }
    // Read back from the store instead of being emptied here, so the list shows what is really
    // there.
    LoadColumns();
}

void TfrmFormGridDesign::TEndDsClick()
{
    PostEdits();
    if (ui->gridName->text().trimmed().isEmpty()) {
        TMsgBox::info(tr("表格名称不能为空!"));
        return;
    }
    // With no columns nothing is saved, not even captions given to unused fields; hasUnsavedEdits
    // follows the same rule.
    if (CDS_GridColumns->rowCount() == 0)
        return;
    if (!TMsgBox::ask(tr("确定要保存当前修改吗?"), TMsgBox::InfoTitle))
        return;
    SaveColumns();
}

// Returns true only when both the columns and the unused fields' captions were saved. confirmClose
// passes this on, so a failure in either part keeps the window open.
bool TfrmFormGridDesign::SaveColumns()
{
    const TSuspendedNotifications suspended(*CDS_GridColumns);
    const TGridDesignStore store = Store();
    const TGridMainRow newMainRow{ui->newProcedureName->text().trimmed(), ui->ProcedureParam->toPlainText().trimmed(),
                                  {}};
    const QString gridName = ui->gridName->text().trimmed();
    TGridSaveResult result =
        store.saveColumns(*CDS_GridColumns, FColumnsState, fformId, newMainRow, gridName, TMergeChoice::Ask);
    if (result.outcome == TGridSaveResult::TOutcome::Conflicts) {
        // Asked with the store released; the answer then holds for this save.
        const TMergeChoice choice = TMsgBox::ask(tr("其他用户在您打开此窗口之后修改了以下列，您也修改过：%1。\n"
                                                    "确定：保留您的修改；取消：保留其他用户的修改。")
                                                     .arg(result.conflicts.join(tr("、"))),
                                                 TMsgBox::InfoTitle)
                                        ? TMergeChoice::KeepMine
                                        : TMergeChoice::KeepTheirs;
        // The save runs again from the start with the answer, and its result replaces the first
        // one: the outcome and the taken rows below belong to this second run.
        result = store.saveColumns(*CDS_GridColumns, FColumnsState, fformId, newMainRow, gridName, choice);
    }
    const bool saved = result.outcome == TGridSaveResult::TOutcome::Saved;
    if (saved) {
        // Copies the values in loaded into the taken rows, so that table and snapshot agree there
        // and hasUnsavedEdits finds no difference in them.
        for (int row : std::as_const(result.taken))
            for (int column : TGridDesignStore::savedColumns(*CDS_GridColumns))
                CDS_GridColumns->setValue(row, column, FColumnsState.loaded.at(row).at(column));
    }
    // The captions given to unused fields are kept whether or not the columns
    // could be saved. Where the columns failed, their box tells of the save as
    // a whole: a busy store refuses both, and says so once.
    const QString batchError = store.saveUnusedFields(*ADOQueryNoUse);
    if (!saved)
        TMsgBox::storeFailure(tr("保存信息时发生错误"), result.reason, tr("修改仍未保存，可以再次保存。"));
    else if (!batchError.isEmpty())
        TMsgBox::storeError(batchError);
    return saved && batchError.isEmpty();
}

bool TfrmFormGridDesign::hasUnsavedEdits() const
{
    // Only columns that a save writes are compared, so a change in some other column does not
    // raise the question on closing. The row limit is the smaller of the two counts, which keeps
    // at() in range.
    for (int row = 0; row < CDS_GridColumns->rowCount() && row < FColumnsState.loaded.size(); ++row)
        for (int column : TGridDesignStore::savedColumns(*CDS_GridColumns))
            if (CDS_GridColumns->value(row, column) != FColumnsState.loaded.at(row).at(column))
                return true;
    // The unused fields' captions are saved only with some column to save.
    return CDS_GridColumns->rowCount() > 0 && ADOQueryNoUse->hasCachedChanges();
}

// True means the window may close: there was nothing to save, the user declined, or the save
// succeeded. An empty grid name or a failed save gives false and the edits stay on screen.
bool TfrmFormGridDesign::confirmClose()
{
    PostEdits();
    if (!hasUnsavedEdits()
        || !TMsgBox::ask(tr("您还未保存设置，是否保存设置?"), TMsgBox::InfoTitle))
        return true;
    if (ui->gridName->text().trimmed().isEmpty()) {
        TMsgBox::info(tr("表格名称不能为空!"));
        return false;
    }
    return SaveColumns();
}

void TfrmFormGridDesign::closeEvent(QCloseEvent* event)
{
    // QDialog::closeEvent calls reject() on a visible dialog. FClosing tells that call the
    // question has been settled; without it the user would be asked twice.
    if (!FClosing && !confirmClose()) {
        event->ignore();
        return;
    }
    // Put back on leaving, so if the window stays open after all, the next attempt asks again.
    const QScopedValueRollback closing(FClosing, true);
    QDialog::closeEvent(event);
}

void TfrmFormGridDesign::reject()
{
    if (!FClosing && !confirmClose())
        return;
    const QScopedValueRollback closing(FClosing, true);
    QDialog::reject();
}

void TfrmFormGridDesign::ToolButton1Click()
{
    // Stops at the first failure; if Tv2 fails, the layout already written for Tv1 remains.
    for (TFieldGridView* view : {ui->Tv1, ui->Tv2})
        if (const QString error = SaveGridLayout(LayoutName(view->objectName()), view, LayoutGroup);
            !error.isEmpty()) {
            TMsgBox::error(error);
            return;
        }
}

// Replaces the NoCaption marker with the description the store has for the field. The new captions
// go into the model only and reach the store with SaveColumns.
void TfrmFormGridDesign::ToolButton2Click()
{
    if (ADOQueryNoUse->rowCount() == 0 || ui->newProcedureName->text().trimmed().isEmpty())
        return;
    const TGridDesignStore store = Store();
    const int caption = ADOQueryNoUse->columnIndex(QStringLiteral("caption"));
    for (int row = 0; row < ADOQueryNoUse->rowCount(); ++row) {
        if (ADOQueryNoUse->value(row, caption).toString().trimmed() != NoCaption)
            continue;
        QString description;
        if (const QString error =
                store.columnDescription(ADOQueryNoUse->value(row, QStringLiteral("fieldName")).toString(), description);
            !error.isEmpty()) {
            TMsgBox::storeError(error);
            // Rows filled in before the error keep their new captions.
            return;
        }
        // A field without a description keeps the marker, so a later run tries it again.
        if (!description.isEmpty())
            ADOQueryNoUse->setValue(row, caption, description);
    }
}

void TfrmFormGridDesign::TcloseClick()
{
    ui->Tv2->setFocus();
    CloseWindow();
}

// Must run before a command reads the models or decides whether anything changed. Moving the focus
// to gridName also takes it out of both lists.
void TfrmFormGridDesign::PostEdits()
{
    ui->Tv1->postEdit();
    ui->Tv2->postEdit();
    ui->gridName->setFocus();
}

QString TfrmFormGridDesign::LayoutName(const QString& view) const
{
    // The title is part of the key: a window titled "Orders " stores its first list under
    // "OrdersTv1", and under another title that layout would not be found. Saving and restoring
    // must therefore see the same title.
    return windowTitle().trimmed() + view;
}

TGridDesignStore TfrmFormGridDesign::Store() const
{
    // Built anew for each use, so it takes fDesignCode as it is at that moment, also when that was
    // set after construction.
    return TGridDesignStore(FSession.db(), fDesignCode);
}

void TfrmFormGridDesign::CloseWindow()
{
    // Inside an MDI area the frame is closed and passes the request on to the dialog, so
    // closeEvent can still refuse it.
    if (auto* child = qobject_cast<QMdiSubWindow*>(parentWidget()))
        child->close();
    else
        close();
}
