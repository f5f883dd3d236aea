#include "designer/TDesignerSlot.h"

#include "designer/TDesignerHook.h"

#include <QHash>
#include <QWidget>

#include <utility>

namespace {

// Every input event is matched to its form's designer, so the lookup must not
// depend on how many widgets the form holds.
QHash<const QWidget*, TDesignerSlot*>& SlotsByForm()
{
    static QHash<const QWidget*, TDesignerSlot*> registry;
    return registry;
}

} // namespace

TDesignerSlot::TDesignerSlot(QWidget* Form)
    : QObject(Form)
    , FForm(Form)
{
    SlotsByForm().insert(Form, this);
}

TDesignerSlot::~TDesignerSlot()
{
    // Only the form's destruction takes a slot away; the widgets the hook would
    // tidy up are going too.
    SlotsByForm().remove(FForm);
    if (TDesignerHook* hook = std::exchange(FDesigner, nullptr)) {
        hook->FormDestroyed();
        delete hook;
    }
}

TDesignerSlot* TDesignerSlot::Of(const QWidget* Form)
{
    return SlotsByForm().value(Form);
}

TDesignerHook* TDesignerSlot::Designer(const QWidget* Form)
{
    const TDesignerSlot* slot = Of(Form);
    return slot ? slot->FDesigner : nullptr;
}

void TDesignerSlot::SetDesigner(QWidget* Form, TDesignerHook* Hook)
{
    TDesignerSlot* slot = Of(Form);
    if (!slot) {
        if (!Hook)
            return;
        slot = new TDesignerSlot(Form);
    }
    if (slot->FDesigner == Hook)
        return;
    if (Hook) {
        Release(Hook);
        Hook->setParent(slot);
    }
    delete std::exchange(slot->FDesigner, Hook);
}

void TDesignerSlot::Release(TDesignerHook* Hook)
{
    auto* slot = qobject_cast<TDesignerSlot*>(Hook->parent());
    if (!slot)
        return;
    if (slot->FDesigner == Hook)
        slot->FDesigner = nullptr;
    Hook->setParent(nullptr);
}

TDesignerHook* TDesignerSlot::NearestDesigner(const QWidget* Widget)
{
    for (const QWidget* widget = Widget; widget; widget = widget->parentWidget()) {
        if (const TDesignerSlot* slot = Of(widget))
            return slot->FDesigner;
    }
    return nullptr;
}
