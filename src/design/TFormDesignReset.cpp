// The defaults the host registered for the window (SD_FormControl_Default)
// and what resetting controls to them makes of each: position, size,
// visibility and caption. Like a move, a reset is written by the next save.
#include "TFormDesignDocument.h"

#include "store/TControlDefaultsStore.h"
#include "store/TStoreLog.h"

void TFormDesignDocument::readDefaults()
{
    FDefaults.clear();
    TControlDefaultsStore store(FDb);
    // A store that could not be read has told nothing about its defaults.
    if (const TStoreSchema::TCheck table = store.checkTable(); !table.passed()) {
        if (!table.readFailure.isEmpty())
            qCInfo(lcStore).noquote() << table.readFailure;
        FDefaultsState = table.readFailure.isEmpty() ? TDefaultsState::NoTable : TDefaultsState::ReadFailed;
        return;
    }
    QList<TControlDefault> defaults;
    if (const QString reason = store.readDefaults(FDesignCode, defaults); !reason.isEmpty()) {
        qCInfo(lcStore).noquote() << reason;
        FDefaultsState = TDefaultsState::ReadFailed;
        return;
    }
    for (const TControlDefault& control : std::as_const(defaults))
        FDefaults.insert(control.controlName.toCaseFolded(), control);
    FDefaultsState = FDefaults.isEmpty() ? TDefaultsState::NoneRegistered : TDefaultsState::Known;
}

bool TFormDesignDocument::hasDefault(qsizetype place) const
{
    return FDefaults.contains(row(place).controlName.trimmed().toCaseFolded());
}

QList<TDesignLook> TFormDesignDocument::defaultLooks(const QList<qsizetype>& places) const
{
    QList<TDesignLook> looks;
    for (const qsizetype place : places) {
        const auto found = FDefaults.constFind(row(place).controlName.trimmed().toCaseFolded());
        if (found == FDefaults.cend())
            continue;
        const TControlDefault& registered = *found;
        const TControlKind& kind = this->kind(place);
        TDesignLook look = lookOf(place);
        // What the host registered without a value keeps the control's own;
        // a radio button keeps its own height, as when it is built.
        const QRect own = look.bounds;
        const int height = kind.keepsOwnHeight ? own.height() : registered.controlHeight.value_or(own.height());
        look.bounds = QRect(registered.controlLeft.value_or(own.x()), registered.controlTop.value_or(own.y()),
                            registered.controlWidth.value_or(own.width()), height);
        if (look.caption && registered.Caption)
            look.caption = registered.Caption->trimmed();
        // A label sizes itself to its caption, as when it is built.
        if (kind.sizedByCaption && FMeasure)
            look.bounds.setSize(FMeasure(place, *look.caption));
        const bool required =
            row(place).isMust
            || (kind.sizedByCaption
                && TControlKinds::labelRule(row(place).fontcolor, *look.caption) != TControlKinds::TLabelRule::None);
        look.hidden = !registered.Visible && !required;
        looks << look;
    }
    return looks;
}
