#include "TfrmDesignForm.h"
#include "ui_TfrmDesignForm.h"

#include "TDesignCommands.h"
#include "TSurrogateControls.h"
#include "TSurrogateFactory.h"
#include "TfrmContrlSet.h"
#include "TfrmMdyCaption.h"

#include "designer/TDesignerHook.h"
#include "host/Session.h"
#include "host/THostWindows.h"
#include "host/TMsgBox.h"
#include "store/TFormDesignStore.h"
#include "store/TStoreLog.h"
#include "store/TStoreConnection.h"
#include "store/TStoreSchema.h"

#include <QSet>
#include <QSplitter>
#include <QSqlDatabase>
#include <QUndoStack>

#include <initializer_list>

QPointer<TfrmDesignForm> frmDesignForm;

namespace {

const int DesignPanelHeight = 292;
// The colour of an active caption's gradient.
const QColor SplitterColor(0xB9, 0xD1, 0xEA);

// A component name: a letter or underscore, then letters, digits or underscores.
bool isIdentifier(const QString& name)
{
    if (name.isEmpty() || !(name.front().isLetter() || name.front() == u'_'))
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber() || c == u'_'; });
}

} // namespace

TfrmDesignForm::TfrmDesignForm(const TSession& session, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TfrmDesignForm>())
    , FSession(session)
{
    // The font comes first: the panels with style sheets of their own take it
    // only when they are created.
    QFont windowFont(QStringLiteral("宋体"));
    windowFont.setPixelSize(12);
    setFont(windowFont);
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmDesignForm"));

    // No style sheet here: under one, the surrogates built later would not
    // take the window's font.
    ui->TBegin->setIcon(FSession.image(6));
    ui->TEndDs->setIcon(FSession.image(1));
    ui->TunSave->setIcon(FSession.image(7));
    ui->TdisHide->setIcon(FSession.image(5));
    ui->Thide->setIcon(FSession.image(2));
    ui->Tclose->setIcon(FSession.image(4));
    ui->TEndDs->setEnabled(false);
    ui->TunSave->setEnabled(false);
    connect(ui->TBegin, &QToolButton::clicked, this, &TfrmDesignForm::TBeginClick);
    connect(ui->TEndDs, &QToolButton::clicked, this, &TfrmDesignForm::TEndDsClick);
    connect(ui->TunSave, &QToolButton::clicked, this, &TfrmDesignForm::TunSaveClick);
    connect(ui->TdisHide, &QToolButton::clicked, this, &TfrmDesignForm::TdisHideClick);
    connect(ui->Thide, &QToolButton::clicked, this, &TfrmDesignForm::ThideClick);
    connect(ui->Tclose, &QToolButton::clicked, this, &TfrmDesignForm::TcloseClick);
    setUpUndo();
    setUpArrange();
    setUpPositionStrip();
    setUpDesignActions();

    // The design panel sits in a plain holder (pnl_design) rather than on the
    // splitter itself: the grab handles of a selected design panel go on its
    // parent, and every widget put on a splitter becomes one of its panes.
    // The lower panel takes what the design panel leaves.
    ui->Splitter1->setStretchFactor(0, 0);
    ui->Splitter1->setStretchFactor(1, 1);
    // Set before the window has its size, the lower panel would get no height
    // and stay collapsed when the window grows.
    ui->Splitter1->setCollapsible(1, false);
    QSplitterHandle* handle = ui->Splitter1->handle(1);
    QPalette handleColours = handle->palette();
    handleColours.setColor(QPalette::Window, SplitterColor);
    handle->setPalette(handleColours);
    handle->setAutoFillBackground(true);
    connect(ui->Splitter1, &QSplitter::splitterMoved, this,
            [this] {
                setDesignPanelHeight(ui->Splitter1->sizes().value(0));
                layoutChanged();
            });
    for (QWidget* watched :
         std::initializer_list<QWidget*>{ui->Splitter1, ui->pnl_design, ui->panel_container, ui->panel_bottom})
        watched->installEventFilter(this);
    setDesignPanelHeight(DesignPanelHeight);

    // The window's own connection goes to its session's store, the one its
    // dialogs use too.
    TStoreConnection::TOptions options;
    options.odbcDriver = FSession.odbcDriver;
    const QString problem = TStoreConnection::open(ADOConnection1, FSession.connectionString, options);
    FConnected = problem.isEmpty();
    FStore = std::make_unique<TFormDesignStore>(QSqlDatabase::database(ADOConnection1, false));
    if (!FConnected)
        TMsgBox::error(tr("数据库连接失败！"));
}

TfrmDesignForm::~TfrmDesignForm()
{
    // The undo stack and the hook go after this part of the window: what they
    // report on their way out no longer reaches it.
    FUndoStack->disconnect(this);
    if (DesignHook)
        DesignHook->disconnect(this);
    FStore.reset();
    TStoreConnection::remove(ADOConnection1);
    frmDesignForm = nullptr;
}

QFrame* TfrmDesignForm::panel_container() const
{
    return ui->panel_container;
}

QFrame* TfrmDesignForm::panel_bottom() const
{
    return ui->panel_bottom;
}

QList<QWidget*> TfrmDesignForm::surrogates() const
{
    QList<QWidget*> alive;
    for (const TSurrogateRecord& record : FSurrogates)
        if (record.surrogate)
            alive << record.surrogate;
    return alive;
}

void TfrmDesignForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (FShown)
        return;
    FShown = true;
    FormShow();
}

void TfrmDesignForm::FormShow()
{
    // A window without its connection has told the user so already.
    if (!FConnected)
        return;
    // A damaged store is named, and no design session can start to write to it.
    if (const QString missing =
            TStoreSchema::missing(QSqlDatabase::database(ADOConnection1, false), TStoreSchema::formDesigner());
        !missing.isEmpty()) {
        TMsgBox::error(missing);
        ui->TBegin->setEnabled(false);
        return;
    }
    // A control shown on a visible panel posts the panel a layout request,
    // which Qt compares with every event still queued: with thousands of
    // controls that was quadratic. The panels show theirs all at once.
    ui->panel_container->hide();
    ui->panel_bottom->hide();
    if (LoadFormRecord() && BuildControls())
        MoveHiddenControls();
    ui->panel_container->show();
    ui->panel_bottom->show();
    // What each surrogate shows now stands for what it was loaded with: a
    // save writes only what differs from it.
    for (qsizetype place = 0; place < FSurrogates.size(); ++place) {
        FItems[place].shown = valuesOf(FSurrogates.at(place).surrogate);
        if (FItems.at(place).shown[lcCaption].isValid())
            FCaptioned << place;
    }
    FTouched.clear();
    FShownHeight = FDesignHeight;
    readDefaults();
    updateDesignActions();
}

bool TfrmDesignForm::LoadFormRecord()
{
    const QString reason = FStore->readFormRecord(fDesignCode, FHeader);
    if (reason.isEmpty())
        return true;
    TMsgBox::storeError(reason);
    return false;
}

bool TfrmDesignForm::BuildControls()
{
    if (FHeader)
        setDesignPanelHeight(designSize(FHeader->ParentHeight));

    QList<TControlRow> rows;
    if (const QString reason = FStore->readControls(fDesignCode, rows); !reason.isEmpty()) {
        TMsgBox::storeError(reason);
        return false;
    }
    TSurrogateFactory factory(ui->panel_container);
    const QString problem = buildSurrogates(factory, rows);
    // The surrogates built before a failing row stay, in their tab order.
    factory.applyTabOrder();
    if (!problem.isEmpty()) {
        TMsgBox::error(problem);
        return false;
    }
    return true;
}

QString TfrmDesignForm::buildSurrogates(TSurrogateFactory& factory, const QList<TControlRow>& rows)
{
    // Names are compared without regard to case.
    QSet<QString> names;
    names.reserve(rows.size());
    FSurrogates.reserve(FSurrogates.size() + rows.size());
    FItems.reserve(FItems.size() + rows.size());
    for (const TControlRow& row : rows) {
        if (!TSurrogateFactory::knows(row.controlClass))
            continue;
        const QString name = row.controlName.trimmed();
        if (!name.isEmpty()) {
            if (!isIdentifier(name))
                return tr("“%1”不是有效的控件名称。").arg(name);
            const QString folded = name.toCaseFolded();
            if (names.contains(folded)) {
                // The statements that write a control find its row by name: a
                // save would put the first control's layout onto both rows.
                ui->TBegin->setEnabled(false);
                return tr("名为“%1”的控件已经存在。").arg(name);
            }
            names.insert(folded);
        }
        QWidget* surrogate = factory.create(row);
        TLayoutItem item;
        item.row = row;
        item.base = row.stored;
        FPlaces.insert(surrogate, FSurrogates.size());
        FSurrogates << TSurrogateRecord{surrogate, nullptr};
        FItems << std::move(item);
        surrogate->installEventFilter(this);
    }
    return {};
}

void TfrmDesignForm::MoveHiddenControls()
{
    const QList<QWidget*> all = surrogates();
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        if ((*it)->isHidden())
            moveSurrogate(*it, ui->panel_bottom, true);
    fitLowerPanel();
}

bool TfrmDesignForm::hideControl(QWidget* control)
{
    switch (TSurrogate::labelRule(control)) {
    case TSurrogate::TLabelRule::Required:
        TMsgBox::info(tr("必填字段不能隐藏!"));
        return false;
    case TSurrogate::TLabelRule::Kept:
        TMsgBox::info(tr("此字段不能隐藏!"));
        return false;
    case TSurrogate::TLabelRule::None:
        break;
    }
    if (!CanHideControl(control)) {
        TMsgBox::warning(tr("必填字段不能隐藏！"));
        return false;
    }
    if (!HideControlInStore(control))
        return false;
    moveSurrogate(control, ui->panel_bottom, true);
    return true;
}

bool TfrmDesignForm::showControl(QWidget* control)
{
    if (!ShowControlInStore(control))
        return false;
    moveSurrogate(control, ui->panel_container, false);
    return true;
}

void TfrmDesignForm::editLabelCaption(TSurrogateLabel* label)
{
    TfrmMdyCaption dialog(THostWindows::modalOwner());
    dialog.setCaptionText(label->text());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString before = label->text();
    const QString caption = dialog.captionText().trimmed();
    if (!UpdateCaptionInStore(label, caption))
        return;
    label->setCaption(caption);
    // The label has sized itself to its new caption: its handles follow.
    if (caption == before)
        showChanged({label});
    else
        FUndoStack->push(new TCaptionCommand(this, label, before, caption, tr("修改标签")));
}

void TfrmDesignForm::editControlSettings(const QWidget* control)
{
    TfrmContrlSet dialog(FSession, THostWindows::modalOwner());
    frmContrlSet = &dialog;
    dialog.fDesignCode = fDesignCode;
    // The row's name as stored, blanks and all, finds the row.
    const qsizetype place = placeOf(control);
    dialog.fControlName = place >= 0 ? FItems.at(place).row.controlName : control->objectName();
    dialog.exec();
    // The dialog may have made the control required: its mark shows so.
    if (place < 0)
        return;
    bool isMust = false;
    if (const QString reason = FStore->readIsMust(fDesignCode, FItems.at(place).row, isMust); !reason.isEmpty()) {
        qCInfo(lcStore).noquote() << reason;
        return;
    }
    FItems[place].row.isMust = isMust;
    markRequiredControls();
}
