#pragma once

#include <QObject>

class QWidget;
class TDesignerHook;

// The designer slot of a form: a small object attached to the form that holds
// the form's designer hook and owns it. Storing another hook (or none) destroys
// the one held before; when the form goes, its hook goes with it.
class TDesignerSlot final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TDesignerSlot)

public:
    static TDesignerHook* Designer(const QWidget* Form);
    static void SetDesigner(QWidget* Form, TDesignerHook* Hook);
    // Takes Hook out of the slot that holds it, if any, without destroying it:
    // whoever holds Hook from then on owns it.
    static void Release(TDesignerHook* Hook);
    // The designer of the nearest widget at or above Widget that has one.
    static TDesignerHook* NearestDesigner(const QWidget* Widget);

private:
    explicit TDesignerSlot(QWidget* Form);
    ~TDesignerSlot() override;
    static TDesignerSlot* Of(const QWidget* Form);

    const QWidget* FForm;
    TDesignerHook* FDesigner = nullptr;
};
