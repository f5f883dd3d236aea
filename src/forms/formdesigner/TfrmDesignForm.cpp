#include "TfrmDesignForm.h"
#include "ui_TfrmDesignForm.h"

#include "TDesignCommands.h"
#include "TSurrogateControls.h"
#include "TSurrogateFactory.h"
#include "forms/dialogs/TfrmContrlSet.h"
#include "forms/dialogs/TfrmMdyCaption.h"

#include "design/TFormDesignDocument.h"
#include "designer/TDesignerHook.h"
#include "session/Session.h"
#include "session/THostWindows.h"
#include "session/TMsgBox.h"
#include "store/TStoreLog.h"
#include "store/TStoreConnection.h"
#include "store/TStoreSchema.h"

#include <QSplitter>
#include <QSqlDatabase>
#include <QUndoStack>

#include <initializer_list>

namespace {

// The colour of an active caption's gradient.
const QColor SplitterColor(0xB9, 0xD1, 0xEA);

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
    ui->TBegin->setIcon(FSession.image(TImageList32::Start));
    ui->TEndDs->setIcon(FSession.image(TImageList32::Save));
    ui->TunSave->setIcon(FSession.image(TImageList32::Undo));
    ui->TdisHide->setIcon(FSession.image(TImageList32::Search));
    ui->Thide->setIcon(FSession.image(TImageList32::Hide));
    ui->Tclose->setIcon(FSession.image(TImageList32::Close));
    ui->TEndDs->setEnabled(false);
    ui->TunSave->setEnabled(false);
    connect(ui->TBegin, &QToolButton::clicked, this, &TfrmDesignForm::TBeginClick);
    connect(ui->TEndDs, &QToolButton::clicked, this, &TfrmDesignForm::TEndDsClick);
    connect(ui->TunSave, &QToolButton::clicked, this, &TfrmDesignForm::TunSaveClick);
    connect(ui->TdisHide, &QToolButton::clicked, this, &TfrmDesignForm::TdisHideClick);
    connect(ui->Thide, &QToolButton::clicked, this, &TfrmDesignForm::ThideClick);
    connect(ui->Tclose, &QToolButton::clicked, this, &TfrmDesignForm::TcloseClick);
    setUpDocument();
    setUpUndo();
    setUpArrange();
    setUpPositionStrip();
    setUpHistory();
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
    connect(ui->Splitter1, &QSplitter::splitterMoved, this, [this] {
        FDocument->setDesignHeight(ui->Splitter1->sizes().value(0));
        layoutChanged();
    });
    for (QWidget* watched :
         std::initializer_list<QWidget*>{ui->Splitter1, ui->pnl_design, ui->panel_container, ui->panel_bottom})
        watched->installEventFilter(this);
    setDesignPanelHeight(FDocument->designHeight());
    if (!FConnected)
        TMsgBox::error(tr("数据库连接失败！"));
}

void TfrmDesignForm::setUpDocument()
{
    // The window's own connection goes to its session's store, the one its
    // dialogs use too.
    TStoreConnection::TOptions options;
    options.odbcDriver = FSession.odbcDriver;
    FConnected = TStoreConnection::open(ADOConnection1, FSession.connectionString, options).isEmpty();
    FDocument = std::make_unique<TFormDesignDocument>(QSqlDatabase::database(ADOConnection1, false),
                                                      FSession.userName);
    FDocument->setCaptionMeasure([this](qsizetype place, const QString& caption) {
        return static_cast<const TSurrogateLabel*>(FSurrogates.at(place).data())->captionSize(caption);
    });
    connect(FDocument.get(), &TFormDesignDocument::controlChanged, this, &TfrmDesignForm::redrawControl);
    connect(FDocument.get(), &TFormDesignDocument::controlDeleted, this, &TfrmDesignForm::hideDeleted);
    connect(FDocument.get(), &TFormDesignDocument::controlRestored, this, &TfrmDesignForm::showRestored);
    connect(FDocument.get(), &TFormDesignDocument::designHeightChanged, this, &TfrmDesignForm::setDesignPanelHeight);
    connect(FDocument.get(), &TFormDesignDocument::tabOrderChanged, this, &TfrmDesignForm::placeTabOrder);
    connect(FDocument.get(), &TFormDesignDocument::storedTaken, this, [this] {
        // Not a step of the user's: nothing is selected, the grab handles
        // only follow their controls.
        FRedrawn.clear();
        if (DesignHook)
            DesignHook->Modified();
    });
    connect(FDocument.get(), &TFormDesignDocument::designChanged, this, &TfrmDesignForm::designChanged);
    setUpColumnWrites();
}

TfrmDesignForm::~TfrmDesignForm()
{
    // The undo stack and the hook go after this part of the window: what they
    // report on their way out no longer reaches it.
    FUndoStack->disconnect(this);
    if (DesignHook)
        DesignHook->disconnect(this);
    FDocument.reset();
    TStoreConnection::remove(ADOConnection1);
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
    alive.reserve(FSurrogates.size());
    for (qsizetype place = 0; place < FSurrogates.size(); ++place)
        if (!FDocument->isDeleted(place))
            alive << FSurrogates.at(place);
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
    // A damaged store is named, and no design session can start to write to
    // it; nor to a store that could not be read, which says why.
    if (const TStoreSchema::TCheck schema =
            TStoreSchema::check(QSqlDatabase::database(ADOConnection1, false), TStoreSchema::formDesigner());
        !schema.passed()) {
        TMsgBox::schemaFailure(schema);
        ui->TBegin->setEnabled(false);
        return;
    }
    // A control shown on a visible panel posts the panel a layout request,
    // which Qt compares with every event still queued: with thousands of
    // controls that was quadratic. The panels show theirs all at once.
    ui->panel_container->hide();
    ui->panel_bottom->hide();
    if (BuildControls())
        MoveHiddenControls();
    ui->panel_container->show();
    ui->panel_bottom->show();
    FDocument->readDefaults();
    updateDesignActions();
    startWatch();
}

bool TfrmDesignForm::BuildControls()
{
    const TLoadOutcome loaded = FDocument->load(fDesignCode);
    setDesignPanelHeight(FDocument->designHeight());
    if (loaded.result == TLoadOutcome::TResult::StoreFailed) {
        TMsgBox::storeError(loaded.reason);
        return false;
    }
    // The surrogates of the controls loaded before a failing row stay, in
    // their tab order.
    TSurrogateFactory factory(ui->panel_container);
    FSurrogates.reserve(FDocument->count());
    for (qsizetype place = 0; place < FDocument->count(); ++place) {
        QWidget* surrogate = factory.create(FDocument->row(place));
        FPlaces.insert(surrogate, place);
        FSurrogates << surrogate;
        surrogate->installEventFilter(this);
        if (FDocument->kind(place).savesCaption)
            FCaptioned << place;
        // A label sizes itself to its caption and a radio button keeps its
        // own height: the document takes the bounds the surrogate shows.
        if (surrogate->geometry() != FDocument->bounds(place))
            FDocument->settleBounds(place, surrogate->geometry());
    }
    factory.applyTabOrder();
    placeTabOrder();
    showDuplicates();
    switch (loaded.result) {
    case TLoadOutcome::TResult::InvalidName:
        TMsgBox::error(tr("“%1”不是有效的控件名称。").arg(loaded.name));
        return false;
    case TLoadOutcome::TResult::StoreFailed:
    case TLoadOutcome::TResult::Loaded:
        break;
    }
    return true;
}

void TfrmDesignForm::showDuplicates()
{
    QStringList rows;
    for (const TDuplicateRow& row : FDocument->duplicates())
        rows << (row.id.isValid() ? tr("“%1”（%2，id %3）").arg(row.controlName, row.controlClass.trimmed(), row.id.toString())
                                  : tr("“%1”（%2）").arg(row.controlName, row.controlClass.trimmed()));
    ui->lbl_problems->setVisible(!rows.isEmpty());
    if (rows.isEmpty())
        return;
    ui->lbl_problems->setText(
        tr("以下控件行的名称相同（不区分大小写），保存时无法区分，这些控件不显示、不保存：%1。"
           "请在设计库中删除多余的行或为其改名，然后重新打开此窗口。")
            .arg(rows.join(tr("、"))));
}

void TfrmDesignForm::MoveHiddenControls()
{
    const QList<QWidget*> all = surrogates();
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        if ((*it)->isHidden())
            moveSurrogate(*it, ui->panel_bottom, true);
    fitLowerPanel();
}

void TfrmDesignForm::takeShownChanges()
{
    for (const qsizetype place : std::as_const(FCaptioned))
        if (TSurrogate::savedCaption(FSurrogates.at(place)) != FDocument->caption(place))
            FShownChanged.insert(place);
    // Mostly moved or sized: those are told as bounds alone.
    QList<std::pair<qsizetype, QRect>> bounds;
    QList<TDesignLook> looks;
    for (const qsizetype place : std::as_const(FShownChanged)) {
        const QWidget* surrogate = FSurrogates.at(place);
        if (FDocument->isDeleted(place))
            continue;
        const std::optional<QString> caption =
            FDocument->kind(place).savesCaption ? TSurrogate::savedCaption(surrogate) : std::nullopt;
        const bool hidden = liesOnLowerPanel(surrogate);
        if (caption != FDocument->caption(place) || hidden != FDocument->isHidden(place))
            looks << TDesignLook{place, surrogate->geometry(), caption, hidden};
        else if (surrogate->geometry() != FDocument->bounds(place))
            bounds.append({place, surrogate->geometry()});
    }
    FShownChanged.clear();
    if (!bounds.isEmpty())
        FDocument->setBounds(bounds);
    if (!looks.isEmpty())
        FDocument->setLooks(looks);
}

bool TfrmDesignForm::liesOnLowerPanel(const QWidget* surrogate) const
{
    return surrogate->parentWidget() == ui->panel_bottom;
}

qsizetype TfrmDesignForm::placeOf(const QObject* surrogate) const
{
    const qsizetype place = FPlaces.value(surrogate, -1);
    return place >= 0 && !FDocument->isDeleted(place) ? place : -1;
}

QList<qsizetype> TfrmDesignForm::placesOf(const QList<QWidget*>& surrogates) const
{
    QList<qsizetype> places;
    places.reserve(surrogates.size());
    for (const QWidget* surrogate : surrogates)
        if (const qsizetype place = placeOf(surrogate); place >= 0)
            places << place;
    return places;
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
    QString reason;
    if (!CanHideControl(control, reason)) {
        // A check that could not read the row answers nothing: it says why.
        if (reason.isEmpty())
            TMsgBox::warning(tr("必填字段不能隐藏！"));
        else
            TMsgBox::storeFailure(tr("隐藏控件失败!"), reason);
        return false;
    }
    // Written, the document moves the surrogate to the lower panel.
    return HideControlInStore(control);
}

bool TfrmDesignForm::showControl(QWidget* control)
{
    return ShowControlInStore(control);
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
    // The label has sized itself to its new caption: its handles follow.
    if (caption == before)
        showChanged({label});
    else
        FUndoStack->push(
            new TCaptionCommand(FDocument.get(), placeOf(label), before, caption, tr("修改标签")));
}

void TfrmDesignForm::editControlSettings(const QWidget* control)
{
    TfrmContrlSet dialog(FSession, THostWindows::modalOwner());
    dialog.fDesignCode = fDesignCode;
    // The row's name as stored, blanks and all, finds the row.
    const qsizetype place = placeOf(control);
    dialog.fControlName = place >= 0 ? FDocument->row(place).controlName : control->objectName();
    connect(&dialog, &TfrmContrlSet::revisionSaved, this,
            [this](qint64 revision) { FSettingsRevisions.insert(revision); });
    dialog.exec();
    // The dialog may have made the control required: its mark shows so.
    if (place < 0)
        return;
    if (const QString reason = FDocument->refreshIsMust(place); !reason.isEmpty()) {
        qCInfo(lcStore).noquote() << reason;
        return;
    }
    markRequiredControls();
}
