// What the tests of the form layout designer window share: for each test a
// fresh store, a session on it, a responder for the boxes the window opens,
// and the window itself, opened on one design code.
#pragma once

#include "TModalResponder.h"
#include "TTestStore.h"

#include "forms/formdesigner/TfrmDesignForm.h"
#include "session/Session.h"

#include <QVariant>

#include <memory>

class TDesignWindowFixture
{
protected:
    // From a test's init(): false when no session could be opened.
    [[nodiscard]] bool openStore();
    // From a test's cleanup(): the window, the session and the store go.
    void closeStore();
    TfrmDesignForm* openWindow(const QString& designCode);
    // A column of a control's stored row, found by its name.
    QVariant column(const QString& name, const QString& column) const;

    std::unique_ptr<TTestStore> FStore;
    std::unique_ptr<TModalResponder> FResponder;
    std::unique_ptr<TfrmDesignForm> FWindow;
    TSession FSession;
};
