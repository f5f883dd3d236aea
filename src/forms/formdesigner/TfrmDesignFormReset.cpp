// Resetting controls of the form layout designer to the defaults the host
// registered (SD_FormControl_Default): position, size, visibility and caption,
// one step of the session. The design document knows the defaults and what a
// reset makes of each control (src/design/TFormDesignReset.cpp).
#include "TfrmDesignForm.h"
#include "ui_TfrmDesignForm.h"

#include "TDesignCommands.h"

#include "design/TFormDesignDocument.h"
#include "designer/TDesignerHook.h"

#include <QUndoStack>

namespace {

bool sameLook(const TDesignLook& now, const TDesignLook& reset)
{
    return now.bounds == reset.bounds && (!reset.caption || now.caption == reset.caption) && now.hidden == reset.hidden;
}

} // namespace

void TfrmDesignForm::resetControls(const QList<QWidget*>& controls, const QString& step)
{
    takeShownChanges();
    QList<TDesignLook> before;
    QList<TDesignLook> after;
    for (const TDesignLook& look : FDocument->defaultLooks(placesOf(controls))) {
        const TDesignLook now = FDocument->lookOf(look.place);
        if (sameLook(now, look))
            continue;
        before << now;
        after << look;
    }
    if (!after.isEmpty())
        FUndoStack->push(new TResetCommand(FDocument.get(), before, after, step));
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
