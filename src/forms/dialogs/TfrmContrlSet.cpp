#include "TfrmContrlSet.h"
#include "ui_TfrmContrlSet.h"

#include "session/TMsgBox.h"
#include "TTrialProgress.h"
#include "design/TRevisionSummary.h"
#include "store/TControlSettingsStore.h"

namespace {

// The validation types as the store and the host know them, whatever the
// language the list shows them in.
const char* const CheckTypes[] = {"", QT_TRANSLATE_NOOP("TfrmContrlSet", "非空验证"),
                                  QT_TRANSLATE_NOOP("TfrmContrlSet", "大于零验证")};

// A text read as a truth value: true when it starts with T, t, Y or y.
bool readsAsTrue(const QString& text)
{
    return !text.isEmpty() && QStringLiteral("TtYy").contains(text.front());
}

bool looksLikeSelect(const QString& sql)
{
    return sql.toLower().contains(QStringLiteral("select"));
}

} // namespace

TfrmContrlSet::TfrmContrlSet(const TSession& session, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmContrlSet>())
    , FSession(session)
    , FStore(std::make_unique<TControlSettingsStore>(session.db()))
{
    QFont dialogFont(QStringLiteral("宋体"));
    dialogFont.setPixelSize(15);
    setFont(dialogFont);
    ui->setupUi(this);
    for (const char* checkType : CheckTypes)
        ui->MustCheckType->addItem(tr(checkType), QString::fromUtf8(checkType));
    FSession.applyLookAndFeel(this);
    ui->TEndDs->setIcon(FSession.image(TImageList32::Save));
    ui->Tclose->setIcon(FSession.image(TImageList32::Close));
    connect(ui->TEndDs, &QToolButton::clicked, this, &TfrmContrlSet::accept);
    connect(ui->Tclose, &QToolButton::clicked, this, &TfrmContrlSet::reject);
    connect(ui->bt_testSql, &QPushButton::clicked, this, &TfrmContrlSet::bt_testSqlClick);
}

TfrmContrlSet::~TfrmContrlSet() = default;

void TfrmContrlSet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FShown)
        return;
    FShown = true;
    FormShow();
}

void TfrmContrlSet::FormShow()
{
    // A row that cannot be read leaves the fields empty; the user sees that.
    TControlSettings row;
    if (FStore->load(fDesignCode, fControlName, row).outcome != TControlSettingsStore::TOutcome::Done)
        return;
    ui->InitSql->setPlainText(row.InitSql.trimmed());
    ui->edt_tabOrder->setText(row.tabOrder);
    ui->controlClass->setText(row.controlClass.trimmed());
    ui->fieldName->setText(row.fieldName.trimmed());
    // The name's caption marks a control whose stored class reads as true,
    // which every class of the designer does.
    ui->cxLabel1->setText(readsAsTrue(row.controlClass) ? tr("控件名称(附加)") : tr("控件名称"));
    ui->controlName->setText(row.controlName.trimmed());
    ui->edt_LabelCaption->setText(row.Caption.trimmed());
    ui->edt_LabelCaption->TxtCode = row.LabelCtrlName.trimmed();
    ui->DefaultValue->setPlainText(row.DefaultValue.trimmed());
    const QString checkType = row.MustCheckType.trimmed();
    ui->MustCheckType->setCurrentIndex(checkType.isEmpty() ? 0 : ui->MustCheckType->findData(checkType));
}

void TfrmContrlSet::bt_testSqlClick()
{
    const QString sql = ui->InitSql->toPlainText().trimmed();
    if (sql.isEmpty()) {
        TMsgBox::info(tr("请输入SQL语句！"));
        return;
    }
    if (!looksLikeSelect(sql)) {
        TMsgBox::info(tr("错误的SQL语法!"));
        return;
    }
    // The statement runs on a connection of its own and stops at its time
    // limit or when the user cancels it, so a runaway one never holds the host.
    TTrialProgress progress(this);
    TSqlTrial::TOptions options;
    options.keepGoing = [&progress] { return progress.keepGoing(); };
    switch (FStore->trySelect(sql, options).outcome) {
    case TSqlTrial::TOutcome::Accepted: TMsgBox::info(tr("SQL语法测试成功!")); break;
    case TSqlTrial::TOutcome::Refused: TMsgBox::info(tr("SQL语法测试错误!")); break;
    case TSqlTrial::TOutcome::TimedOut: TMsgBox::info(tr("测试语句执行超时，已停止!")); break;
    case TSqlTrial::TOutcome::Cancelled: TMsgBox::info(tr("测试语句已取消!")); break;
    }
}

void TfrmContrlSet::accept()
{
    TControlSettingsEdit edit;
    edit.InitSql = ui->InitSql->toPlainText().trimmed();
    if (!edit.InitSql.isEmpty() && !looksLikeSelect(edit.InitSql)) {
        TMsgBox::info(tr("错误的SQL语法!"));
        return;
    }
    edit.Caption = ui->edt_LabelCaption->text().trimmed();
    edit.LabelCtrlName = ui->edt_LabelCaption->TxtCode.trimmed();
    edit.MustCheckType = ui->MustCheckType->currentData().toString();
    edit.setIsMust = !edit.MustCheckType.isEmpty();
    bool isNumber = false;
    const int tabOrder = ui->edt_tabOrder->text().trimmed().toInt(&isNumber);
    edit.tabOrder = isNumber ? tabOrder : 0;
    edit.DefaultValue = ui->DefaultValue->toPlainText().trimmed();

    const TControlSettingsStore::TResult saved = FStore->save(fDesignCode, fControlName, edit, TRevisionSummary::note(FSession.userName, QStringLiteral("settings")));
    // What the user typed stays in the dialog when nothing was written.
    if (saved.outcome == TControlSettingsStore::TOutcome::Done) {
        if (saved.revision != 0)
            emit revisionSaved(saved.revision);
        QDialog::accept();
    }
    else
        TMsgBox::storeFailure(tr("保存时发生错误!"), saved.reason);
}
