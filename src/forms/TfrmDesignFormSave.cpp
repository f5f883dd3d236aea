// Writing the layout back to the store: the save, merged with what another
// user saved since this window read the layout, and the writes of one column
// that hiding, showing and recaptioning make at once. Each writes all of its
// rows or none.
#include "TfrmDesignForm.h"
#include "ui_TfrmDesignForm.h"

#include "TSurrogateControls.h"

#include "designer/TDesignerHook.h"
#include "host/Session.h"
#include "host/TMsgBox.h"
#include "store/TFormDesignStore.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>

namespace {

const char* const SaveFailed = QT_TRANSLATE_NOOP("TfrmDesignForm", "保存设计失败!");
// A failed save leaves the session open with the layout as the user made it.
const char* const StillUnsaved = QT_TRANSLATE_NOOP("TfrmDesignForm", "设计仍未保存，可以再次保存或放弃设计。");
// Other users' writes came between reading the store and writing it, turn after turn.
const char* const KeptChanging = QT_TRANSLATE_NOOP("TfrmDesignForm", "其他用户正在同时修改此窗口的设计，请稍后再试");
// Another save may slip in between reading the store and writing it each
// time; after this many turns the save gives up and says so.
constexpr int WriteAttempts = 5;

QString timeText(const QVariant& time)
{
    const QDateTime at = time.toDateTime();
    return at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : time.toString();
}

// Everything a question was answered for: a later turn that finds the store
// otherwise asks again.
QVariantList seenLayout(const TStoredLayout& layout)
{
    QVariantList seen;
    if (layout.header)
        seen << layout.header->Createman << layout.header->CreateTime << layout.header->editman
             << layout.header->editTime << layout.header->ParentHeight;
    for (const TControlRow& row : layout.controls) {
        seen << row.id << row.controlName;
        for (const QVariant& value : row.stored)
            seen << value;
    }
    return seen;
}

const char* const KeepQuestion =
    QT_TRANSLATE_NOOP("TfrmDesignForm", "确定：保留您的修改；取消：保留%1的修改。");
const char* const OtherUser = QT_TRANSLATE_NOOP("TfrmDesignForm", "其他用户");

} // namespace

qsizetype TfrmDesignForm::placeOf(const QWidget* surrogate) const
{
    const qsizetype place = FPlaces.value(surrogate, -1);
    // A deleted surrogate has none.
    return place >= 0 && FSurrogates.at(place).surrogate == surrogate ? place : -1;
}

TfrmDesignForm::TSurrogateRecord* TfrmDesignForm::recordOf(const QWidget* surrogate)
{
    const qsizetype place = placeOf(surrogate);
    return place < 0 ? nullptr : &FSurrogates[place];
}

QList<qsizetype> TfrmDesignForm::changedSurrogates()
{
    for (const qsizetype place : std::as_const(FCaptioned)) {
        const QWidget* surrogate = FSurrogates.at(place).surrogate;
        if (surrogate && TSurrogate::savedCaption(surrogate) != FItems.at(place).shown[lcCaption].toString())
            FTouched.insert(place);
    }
    QList<qsizetype> touched(FTouched.cbegin(), FTouched.cend());
    std::sort(touched.begin(), touched.end());
    QList<qsizetype> changed;
    for (const qsizetype place : std::as_const(touched)) {
        if (!FSurrogates.at(place).surrogate)
            continue;
        TLayoutItem& item = FItems[place];
        item.mine = valuesOf(FSurrogates.at(place).surrogate);
        if (item.mine != item.shown)
            changed << place;
    }
    return changed;
}

QList<qsizetype> TfrmDesignForm::everySurrogate()
{
    QList<qsizetype> every;
    for (qsizetype place = 0; place < FSurrogates.size(); ++place) {
        if (!FSurrogates.at(place).surrogate)
            continue;
        // One that was not touched shows what it showed.
        if (!FTouched.contains(place))
            FItems[place].mine = FItems.at(place).shown;
        every << place;
    }
    return every;
}

TLayoutValues TfrmDesignForm::valuesOf(const QWidget* surrogate) const
{
    TLayoutValues values;
    values[lcLeft] = surrogate->x();
    values[lcTop] = surrogate->y();
    values[lcWidth] = surrogate->width();
    values[lcHeight] = surrogate->height();
    values[lcVisible] = TSurrogate::onLowerPanel(surrogate) ? 0 : 1;
    if (const std::optional<QString> caption = TSurrogate::savedCaption(surrogate))
        values[lcCaption] = *caption;
    values[lcTabOrder] = surrogate->property(TSurrogate::TabOrderValueProperty);
    return values;
}

void TfrmDesignForm::takeStored(qsizetype place, const TLayoutValues& stored)
{
    QWidget* surrogate = FSurrogates.at(place).surrogate;
    surrogate->setGeometry(stored[lcLeft].toInt(), stored[lcTop].toInt(), stored[lcWidth].toInt(),
                           stored[lcHeight].toInt());
    if (FItems.at(place).shown[lcCaption].isValid()) {
        const QString caption = stored[lcCaption].toString().trimmed();
        if (auto* label = qobject_cast<TSurrogateLabel*>(surrogate))
            label->setCaption(caption);
        else if (auto* button = qobject_cast<QAbstractButton*>(surrogate))
            button->setText(caption);
    }
    if (FItems.at(place).shown[lcTabOrder].isValid()
        && surrogate->property(TSurrogate::TabOrderValueProperty) != stored[lcTabOrder].toInt()) {
        surrogate->setProperty(TSurrogate::TabOrderValueProperty, stored[lcTabOrder].toInt());
        placeTabOrder();
    }
    const bool visible = stored[lcVisible].toBool();
    if (visible && TSurrogate::onLowerPanel(surrogate))
        moveSurrogate(surrogate, ui->panel_container, false);
    else if (!visible && !TSurrogate::onLowerPanel(surrogate))
        moveSurrogate(surrogate, ui->panel_bottom, true);
    // The grab handles stood round the control as it was.
    if (DesignHook)
        DesignHook->Modified();
}

bool TfrmDesignForm::askKeepMine(const QString& question) const
{
    return TMsgBox::ask(question, TMsgBox::InfoTitle);
}

QString TfrmDesignForm::conflictQuestion(const QList<qsizetype>& compared, const TLayoutMerge& merge,
                                         const TStoredLayout& now) const
{
    QStringList names;
    for (const qsizetype at : merge.conflicts)
        if (const QWidget* surrogate = FSurrogates.at(compared.at(at)).surrogate)
            names << surrogate->objectName();
    if (merge.heightConflict)
        names << tr("设计区高度");
    const QString list = names.join(tr("、"));

    // The header names whoever saved the window since it was read; a hide, a
    // show or a caption written by someone else leaves no name behind.
    const bool headerChanged =
        now.header
        && (!FHeader || now.header->Createman != FHeader->Createman || now.header->editman != FHeader->editman
            || now.header->editTime != FHeader->editTime);
    if (!headerChanged)
        return tr("其他用户在您打开此窗口之后修改了以下控件，您也修改过：%1。\n").arg(list)
               + tr(KeepQuestion).arg(tr(OtherUser));
    const bool edited = !now.header->editman.toString().trimmed().isEmpty();
    const QString other = QStringLiteral("“%1”").arg(
        (edited ? now.header->editman : now.header->Createman).toString().trimmed());
    const QString at = timeText(edited ? now.header->editTime : now.header->CreateTime);
    return tr("%1已于%2保存了此窗口的设计，以下控件您也修改过：%3。\n").arg(other, at, list)
           + tr(KeepQuestion).arg(other);
}

bool TfrmDesignForm::SaveDesign()
{
    if (fDesignCode.isEmpty())
        return false;
    const QList<qsizetype> changed = changedSurrogates();
    TSaveBasis basis{FHeader, {}, {}, false};
    for (const qsizetype place : changed)
        basis.addChanged(FItems.at(place).row);
    basis.mostChanged = changed.size() * 2 > FSurrogates.size();
    const THeightItem height{FHeader ? FHeader->ParentHeight : QVariant(), FShownHeight, FDesignHeight};

    TMergeChoice choice = TMergeChoice::Ask;
    QVariantList answeredFor;
    for (int attempt = 0; attempt < WriteAttempts; ++attempt) {
        QList<qsizetype> compared;
        TLayoutMerge merge;
        QVariantList seen;
        const auto plan = [&](const TStoredLayout& stored) -> std::optional<TLayoutWrites> {
            // Once another user saved, every control is compared, so that this
            // window then shows what that save changed where this one did not.
            compared = stored.allRows ? everySurrogate() : changed;
            merge = mergeLayout(FItems, compared, height, stored, choice);
            if (!merge.hasConflicts())
                return merge.writes;
            // The question is asked with the store released, then the save
            // starts over with the answer, as long as the store stays as seen.
            seen = seenLayout(stored);
            if (choice == TMergeChoice::Ask || seen != answeredFor)
                return std::nullopt;
            return merge.writes;
        };
        TStoredLayout now;
        const TSaveOutcome outcome = FStore->saveLayout(fDesignCode, FSession.userName, FDesignHeight, basis, plan, now);
        switch (outcome.result) {
        case TSaveOutcome::TResult::Saved:
            rememberSaved(compared, merge, now);
            return true;
        case TSaveOutcome::TResult::Failed:
            TMsgBox::storeFailure(tr(SaveFailed), outcome.reason, tr(StillUnsaved));
            return false;
        case TSaveOutcome::TResult::GivenUp:
            answeredFor = seen;
            choice = askKeepMine(conflictQuestion(compared, merge, now)) ? TMergeChoice::KeepMine
                                                                          : TMergeChoice::KeepTheirs;
            break;
        }
    }
    TMsgBox::info(QStringList{tr(SaveFailed), tr(KeptChanging), tr(StillUnsaved)}.join(u'\n'));
    return false;
}

void TfrmDesignForm::rememberSaved(const QList<qsizetype>& compared, const TLayoutMerge& merge,
                                   const TStoredLayout& now)
{
    // A surrogate that was not compared shows what it showed before.
    for (qsizetype at = 0; at < compared.size(); ++at) {
        TLayoutItem& item = FItems[compared.at(at)];
        if (const std::optional<TLayoutValues>& stored = merge.after.at(at))
            item.base = *stored;
        item.shown = item.mine;
    }
    for (const qsizetype at : merge.taken) {
        const qsizetype place = compared.at(at);
        if (!FSurrogates.at(place).surrogate)
            continue;
        takeStored(place, *merge.after.at(at));
        FItems[place].shown = valuesOf(FSurrogates.at(place).surrogate);
    }
    if (merge.takenHeight)
        setDesignPanelHeight(*merge.takenHeight);
    // A deleted surrogate may come back, by undo, with the changes it had.
    FTouched.removeIf([this](qsizetype place) { return FSurrogates.at(place).surrogate != nullptr; });
    FHeader = now.header;
    FShownHeight = FDesignHeight;
}

bool TfrmDesignForm::CanHideControl(const QWidget* control)
{
    const qsizetype place = placeOf(control);
    bool isMust = true;
    return place >= 0 && FStore->readIsMust(fDesignCode, FItems.at(place).row, isMust).isEmpty() && !isMust;
}

bool TfrmDesignForm::HideControlInStore(QWidget* control)
{
    return writeColumnInStore(control, lcVisible, 0, tr("隐藏控件失败!"));
}

bool TfrmDesignForm::ShowControlInStore(QWidget* control)
{
    return writeColumnInStore(control, lcVisible, 1, tr("显示控件失败!"));
}

bool TfrmDesignForm::UpdateCaptionInStore(QWidget* control, const QString& caption)
{
    return writeColumnInStore(control, lcCaption, caption, tr("更新控件标签失败!"));
}

bool TfrmDesignForm::writeColumnInStore(QWidget* control, int column, const QVariant& value, const QString& failure)
{
    const qsizetype place = placeOf(control);
    if (place < 0) {
        TMsgBox::info(failure);
        return false;
    }
    TLayoutItem& item = FItems[place];
    QVariant expected = item.base[column];
    for (int attempt = 0; attempt < WriteAttempts; ++attempt) {
        const TWriteOutcome outcome = FStore->writeControlColumn(fDesignCode, item.row, column, value, expected);
        const QVariant& found = outcome.found;
        switch (outcome.result) {
        case TWriteOutcome::TResult::Written:
            // The caller shows the change; the surrogate then matches the store.
            item.base[column] = value;
            item.shown[column] = value;
            layoutChanged();
            return true;
        case TWriteOutcome::TResult::Failed:
            TMsgBox::storeFailure(failure, outcome.reason);
            return false;
        case TWriteOutcome::TResult::Changed: {
            const QString what = column == lcVisible ? tr("显示状态") : tr("标签");
            if (askKeepMine(tr("其他用户在您打开此窗口之后修改了控件“%1”的%2。\n")
                                .arg(control->objectName(), what)
                            + tr(KeepQuestion).arg(tr(OtherUser)))) {
                expected = found;
                break;
            }
            TLayoutValues stored = valuesOf(control);
            stored[column] = found;
            takeStored(place, stored);
            item.base[column] = found;
            item.shown[column] = valuesOf(control)[column];
            return false;
        }
        }
    }
    TMsgBox::info(failure + u'\n' + tr(KeptChanging));
    return false;
}
