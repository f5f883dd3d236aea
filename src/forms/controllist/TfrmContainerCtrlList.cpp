/*
 * Fills a dialog's grid with the control rows stored for one design code and reads them again on
 * request. The constructor sets up the toolbar and binds the grid to CDS_List while that table is
 * still unfilled. The first show checks the store's schema and, if it passes, calls LoadList,
 * which the query action calls too. The caller has to set fdesignCode before that first show,
 * because LoadList uses it as the key.
 */
#include "TfrmContainerCtrlList.h"
#include "ui_TfrmContainerCtrlList.h"

#include "TControlListColumns.h"

#include "session/TMsgBox.h"
#include "store/TClientTable.h"
#include "store/TControlListStore.h"
#include "store/TStoreSchema.h"

#include <QToolButton>

namespace {

constexpr int ToolButtonWidth = 148;
constexpr int ToolButtonHeight = 38;

QFont pixelFont(const QString& family, int pixels, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

TfrmContainerCtrlList::TfrmContainerCtrlList(const TSession& session, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmContainerCtrlList>())
    , FSession(session)
    , CDS_List(new TClientTable(this))
{
    setObjectName(QStringLiteral("frmContainerCtrlList"));
    ui->setupUi(this);
    setFont(pixelFont(QStringLiteral("微软雅黑"), 15));
    ui->Label1->setFont(pixelFont(QStringLiteral("宋体"), 15, true));
    CDS_List->setObjectName(QStringLiteral("CDS_List"));

    const std::pair<QAction*, TImageList32::TPicture> pictures[] = {
        {ui->Tqry, TImageList32::Search},   {ui->TEndDs, TImageList32::Save}, {ui->TAdd, TImageList32::Start},
        {ui->TzfCol, TImageList32::Search}, {ui->TDelAll, TImageList32::Hide}, {ui->Tclose, TImageList32::Close}};
    for (const auto& [action, picture] : pictures) {
        action->setIcon(FSession.image(picture));
        // widgetForAction() returns null for an action that is not on the toolbar; such an action
        // still gets its icon.
        if (QWidget* button = ui->ToolBar1->widgetForAction(action)) {
            button->setMinimumWidth(ToolButtonWidth);
            button->setFixedHeight(ToolButtonHeight);
            // QToolBar leaves the buttons it makes unnamed; the action's name lets style sheets
            // and findChild() reach them.
            button->setObjectName(action->objectName());
        }
    }
    // These commands belong to the grid column designer; here they have nothing to act on.
    for (QAction* idle : {ui->TEndDs, ui->TAdd, ui->TzfCol, ui->TDelAll})
        idle->setEnabled(false);
    connect(ui->Tqry, &QAction::triggered, this, &TfrmContainerCtrlList::TqryClick);
    connect(ui->Tclose, &QAction::triggered, this, &TfrmContainerCtrlList::TcloseClick);

    ui->Tv1->bind(CDS_List, controlListColumns());
    ui->Tv1->setStyleSheet(QStringLiteral("QTableView { gridline-color: #bfcddb; }"));
    FSession.applyLookAndFeel(this);
}

TfrmContainerCtrlList::~TfrmContainerCtrlList() = default;

void TfrmContainerCtrlList::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the dialog is shown again, so the flag keeps the schema
    // check and first load to one run.
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TfrmContainerCtrlList::FormShow()
{
    // A damaged store is named, a store that could not be read says why; the
    // list stays empty, and "查询" reads again once the store is mended or free.
    if (const TStoreSchema::TCheck schema = TStoreSchema::check(FSession.db(), TStoreSchema::controlList());
        !schema.passed()) {
        TMsgBox::schemaFailure(schema);
        return;
    }
    LoadList();
}

void TfrmContainerCtrlList::TqryClick()
{
    // The schema is not checked again here, so a problem is reported only through the text that
    // the load returns.
    LoadList();
}

void TfrmContainerCtrlList::TcloseClick()
{
    close();
}

void TfrmContainerCtrlList::LoadList()
{
    QString error;
    {
        // The inner block ends the suspension before an error is shown, whether or not the load
        // succeeded.
        const TSuspendedNotifications suspended(*CDS_List);
        error = TControlListStore::load(FSession.db(), fdesignCode, *CDS_List);
    }
    if (!error.isEmpty())
        TMsgBox::storeError(error);
}
