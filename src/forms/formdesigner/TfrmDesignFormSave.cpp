// Saving the layout and writing one column at once, as the window does them:
// the design document (src/design/TFormDesignSave.cpp) writes the store; the
// window asks the user where another user changed the same, and reports what
// failed.
#include "TfrmDesignForm.h"
#include "ui_TfrmDesignForm.h"

#include "design/TFormDesignDocument.h"
#include "session/TMsgBox.h"

#include <QDateTime>
#include <QStringList>

namespace {

// QT_TRANSLATE_NOOP only marks these texts for extraction; each is translated where tr() is called
// on it. The context given here has to stay the class name, or tr() would not find the
// translation.
const char* const SaveFailed = QT_TRANSLATE_NOOP("TfrmDesignForm", "保存设计失败!");
// A failed save leaves the session open with the layout as the user made it.
const char* const StillUnsaved = QT_TRANSLATE_NOOP("TfrmDesignForm", "设计仍未保存，可以再次保存或放弃设计。");
// Other users' writes came between reading the store and writing it, turn after turn.
const char* const KeptChanging = QT_TRANSLATE_NOOP("TfrmDesignForm", "其他用户正在同时修改此窗口的设计，请稍后再试");
// The %1 is filled where the question is asked, with a quoted user name or with the general
// wording for another user.
const char* const KeepQuestion =
    QT_TRANSLATE_NOOP("TfrmDesignForm", "确定：保留您的修改；取消：保留%1的修改。");
const char* const OtherUser = QT_TRANSLATE_NOOP("TfrmDesignForm", "其他用户");

// A value that does not convert to a valid date and time is shown as its own text, so the question
// still says what the store holds.
QString timeText(const QVariant& time)
{
    const QDateTime at = time.toDateTime();
    return at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : time.toString();
}

} // namespace

// True keeps this user's changes, false the other user's. Both the whole save and the single
// column writes ask through here.
bool TfrmDesignForm::askKeepMine(const QString& question) const
{
    return TMsgBox::ask(question, TMsgBox::InfoTitle);
}

// True only when the layout was written. An empty design code gives false without a message, which
// is why TEndDsClick tests the code itself as well.
bool TfrmDesignForm::SaveDesign()
{
    if (fDesignCode.isEmpty())
        return false;
    takeShownChanges();
    // The document calls back during the save when both users changed the same things, and the
    // answer decides whose changes stay. The places index FSurrogates directly, so they must be
    // valid there.
    const TDesignWriteOutcome outcome = FDocument->save([this](const TSaveConflict& conflict) {
        QStringList names;
        for (const qsizetype place : conflict.places)
            names << FSurrogates.at(place)->objectName();
        if (conflict.height)
            names << tr("设计区高度");
        const QString list = names.join(tr("、"));
        // Without a name for the other user, the question leaves out the time too.
        if (!conflict.savedBy)
            return askKeepMine(tr("其他用户在您打开此窗口之后修改了以下控件，您也修改过：%1。\n").arg(list)
                               + tr(KeepQuestion).arg(tr(OtherUser)));
        const QString other = QStringLiteral("“%1”").arg(*conflict.savedBy);
        // One arg() call with all three texts fills them in a single pass, so a percent sign in a
        // user or control name is not taken for a placeholder.
        return askKeepMine(tr("%1已于%2保存了此窗口的设计，以下控件您也修改过：%3。\n")
                               .arg(other, timeText(conflict.savedAt), list)
                           + tr(KeepQuestion).arg(other));
    });
    switch (outcome.result) {
    case TDesignWriteOutcome::TResult::Written:
        // What another user saved meanwhile is merged in now.
        ui->lbl_savedElsewhere->hide();
        return true;
    case TDesignWriteOutcome::TResult::Failed:
        TMsgBox::storeFailure(tr(SaveFailed), outcome.reason, tr(StillUnsaved));
        return false;
    // Both results go on to the shared message below; only Failed has a reason from the store to
    // show.
    case TDesignWriteOutcome::TResult::KeptChanging:
    case TDesignWriteOutcome::TResult::TheirsKept:
        break;
    }
    TMsgBox::info(QStringList{tr(SaveFailed), tr(KeptChanging), tr(StillUnsaved)}.join(u'\n'));
    return false;
}

// False with an empty reason means that the control is no surrogate or is a must; a text in reason
// comes from reading the store. isMust starts as true, so a read that leaves it alone forbids
// hiding.
bool TfrmDesignForm::CanHideControl(const QWidget* control, QString& reason)
{
    reason.clear();
    const qsizetype place = placeOf(control);
    if (place < 0)
        return false;
    bool isMust = true;
    reason = FDocument->readIsMust(place, isMust);
    return reason.isEmpty() && !isMust;
}

// Only Written counts as success. Other results get no message here: setUpColumnWrites connects
// the handler that words the failures the document signals.
bool TfrmDesignForm::HideControlInStore(QWidget* control)
{
    const qsizetype place = placeOf(control);
    if (place < 0) {
        TMsgBox::info(tr("隐藏控件失败!"));
        return false;
    }
    return FDocument->setHidden(place, true).result == TDesignWriteOutcome::TResult::Written;
}

bool TfrmDesignForm::ShowControlInStore(QWidget* control)
{
    const qsizetype place = placeOf(control);
    if (place < 0) {
        TMsgBox::info(tr("显示控件失败!"));
        return false;
    }
    return FDocument->setHidden(place, false).result == TDesignWriteOutcome::TResult::Written;
}

bool TfrmDesignForm::UpdateCaptionInStore(QWidget* control, const QString& caption)
{
    const qsizetype place = placeOf(control);
    if (place < 0) {
        TMsgBox::info(tr("更新控件标签失败!"));
        return false;
    }
    return FDocument->setCaption(place, caption).result == TDesignWriteOutcome::TResult::Written;
}

// Needs FDocument to exist already, as it hands the document its question for conflicts and
// listens for its failures.
void TfrmDesignForm::setUpColumnWrites()
{
    FDocument->setColumnDecision([this](const TColumnConflict& conflict) {
        const QString what = conflict.column == lcVisible ? tr("显示状态") : tr("标签");
        return askKeepMine(tr("其他用户在您打开此窗口之后修改了控件“%1”的%2。\n")
                               .arg(FSurrogates.at(conflict.place)->objectName(), what)
                           + tr(KeepQuestion).arg(tr(OtherUser)));
    });
    connect(FDocument.get(), &TFormDesignDocument::columnWriteFailed, this,
            [](qsizetype, int column, const QVariant& value, const TDesignWriteOutcome& outcome) {
                // The signal names the column and value, not the action, so the wording is
                // derived: lcCaption is a caption, and otherwise 0 is a failed hide and 1 a failed
                // show.
                const QString failure = column == lcCaption ? tr("更新控件标签失败!")
                                        : value.toInt() == 0 ? tr("隐藏控件失败!")
                                                             : tr("显示控件失败!");
                if (outcome.result == TDesignWriteOutcome::TResult::Failed)
                    TMsgBox::storeFailure(failure, outcome.reason);
                else
                    TMsgBox::info(failure + u'\n' + tr(KeptChanging));
            });
}
