// Resetting controls of the form layout designer to the defaults the host
// registered (SD_FormControl_Default): position, size, visibility and caption,
// one step of the session. Like a move, a reset is written by the next save
// and given up with the session.
#include "TfrmDesignForm.h"
#include "ui_TfrmDesignForm.h"

#include "TControlLook.h"
#include "TDesignCommands.h"
#include "TSurrogateControls.h"

#include "designer/TDesignerHook.h"
#include "store/TStoreLog.h"

#include <QSqlDatabase>
#include <QUndoStack>

namespace {

// The caption a reset may change: that of the kinds whose caption a save writes.
std::optional<QString> captionOf(const QWidget* control)
{
    if (!TSurrogate::savedCaption(control))
        return std::nullopt;
    if (const auto* label = qobject_cast<const TSurrogateLabel*>(control))
        return label->text();
    return static_cast<const QAbstractButton*>(control)->text();
}

TControlLook lookOf(QWidget* control)
{
    return TControlLook{control, control->geometry(), captionOf(control), TSurrogate::onLowerPanel(control)};
}

bool sameLook(const TControlLook& a, const TControlLook& b)
{
    return a.geometry == b.geometry && (!b.caption || a.caption == b.caption) && a.hidden == b.hidden;
}

} // namespace

void TfrmDesignForm::readDefaults()
{
    FDefaults.clear();
    TControlDefaultsStore store(QSqlDatabase::database(ADOConnection1, false));
    if (!store.hasTable()) {
        FNoDefaults = tr("设计库中没有默认布局表 SD_FormControl_Default，无法恢复默认");
        return;
    }
    QList<TControlDefault> defaults;
    if (const QString reason = store.readDefaults(fDesignCode, defaults); !reason.isEmpty()) {
        qCInfo(lcStore).noquote() << reason;
        FNoDefaults = tr("读取默认布局失败，无法恢复默认");
        return;
    }
    for (const TControlDefault& control : std::as_const(defaults))
        FDefaults.insert(control.controlName.toCaseFolded(), control);
    FNoDefaults = FDefaults.isEmpty() ? tr("宿主程序没有登记此窗口的默认布局，无法恢复默认") : QString();
}

QList<TControlLook> TfrmDesignForm::defaultLooks(const QList<QWidget*>& controls) const
{
    QHash<const QWidget*, bool> isMust;
    for (qsizetype place = 0; place < FSurrogates.size(); ++place)
        if (const QWidget* surrogate = FSurrogates.at(place).surrogate)
            isMust.insert(surrogate, FItems.at(place).row.isMust);
    QList<TControlLook> looks;
    for (QWidget* control : controls) {
        const auto found = FDefaults.constFind(control->objectName().toCaseFolded());
        if (found == FDefaults.cend())
            continue;
        const TControlDefault& registered = *found;
        TControlLook look = lookOf(control);
        // A radio button keeps its own height, as when it is built.
        const int height = qobject_cast<TSurrogateRadioButton*>(control) ? control->height()
                                                                         : registered.controlHeight;
        look.geometry = QRect(registered.controlLeft, registered.controlTop, registered.controlWidth, height);
        if (look.caption && registered.Caption)
            look.caption = registered.Caption->trimmed();
        // A label sizes itself to its caption, as when it is built.
        if (const auto* label = qobject_cast<const TSurrogateLabel*>(control))
            look.geometry.setSize(label->captionSize(*look.caption));
        const bool required =
            isMust.value(control) || TSurrogate::labelRule(control, look.caption) != TSurrogate::TLabelRule::None;
        look.hidden = !registered.Visible && !required;
        looks << look;
    }
    return looks;
}

void TfrmDesignForm::resetControls(const QList<QWidget*>& controls, const QString& step)
{
    QList<TControlLook> before;
    QList<TControlLook> after;
    for (const TControlLook& look : defaultLooks(controls)) {
        const TControlLook now = lookOf(look.control);
        if (sameLook(now, look))
            continue;
        before << now;
        after << look;
    }
    if (!after.isEmpty())
        FUndoStack->push(new TResetCommand(this, before, after, step));
}

void TfrmDesignForm::resetSelectedControls()
{
    resetControls(arrangedControls(), tr("恢复默认"));
}

void TfrmDesignForm::resetWindow()
{
    // Controls deleted in this session are no longer among the surrogates:
    // they stay off the surface.
    if (DesignHook)
        resetControls(surrogates(), tr("恢复窗口默认"));
}

void TfrmDesignForm::setControlLooks(const QList<TControlLook>& looks)
{
    QList<QWidget*> changed;
    for (const TControlLook& look : looks) {
        QWidget* control = look.control;
        if (!control)
            continue;
        if (look.hidden != (TSurrogate::onLowerPanel(control)))
            moveSurrogate(control, look.hidden ? ui->panel_bottom : ui->panel_container, look.hidden);
        if (auto* label = qobject_cast<TSurrogateLabel*>(control))
            label->setText(*look.caption);
        else if (look.caption)
            static_cast<QAbstractButton*>(control)->setText(*look.caption);
        control->setGeometry(look.geometry);
        changed << control;
    }
    showChanged(changed);
}
