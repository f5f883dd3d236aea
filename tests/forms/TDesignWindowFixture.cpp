/*
 * Builds the store, session and responder in openStore(), which comes before openWindow() and
 * column(), and takes them down in closeStore() in reverse order.
 */
#include "TDesignWindowFixture.h"

#include "session/TADODBMD_Vellmark.h"

bool TDesignWindowFixture::openStore()
{
    FStore = std::make_unique<TTestStore>();
    // Drops a data module left over from an earlier test; deleting a null pointer does nothing.
    delete ADODBMD_Vellmark.data();
    const std::optional<TSession> session = OpenSession(QStringLiteral("张三"), FStore->connectionString(), {});
    if (!session)
        return false;
    FSession = *session;
    FResponder = std::make_unique<TModalResponder>();
    return true;
}

void TDesignWindowFixture::closeStore()
{
    // The window goes first and the store last, so that neither outlives what it works on.
    FWindow.reset();
    FResponder.reset();
    delete ADODBMD_Vellmark.data();
    FStore.reset();
}

TfrmDesignForm* TDesignWindowFixture::openWindow(const QString& designCode)
{
    FWindow = std::make_unique<TfrmDesignForm>(FSession);
    FWindow->fDesignCode = designCode;
    FWindow->resize(900, 700);
    FWindow->show();
    return FWindow.get();
}

QVariant TDesignWindowFixture::column(const QString& name, const QString& column) const
{
    return FStore->scalar(QStringLiteral("select %1 from SD_FormControl_Design_sub where controlName = ?").arg(column),
                          {name});
}
