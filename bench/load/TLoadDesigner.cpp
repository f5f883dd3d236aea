/*
 * Opens the designer as one user, then until the deadline clicks the begin button, moves five
 * surrogates and clicks the save button. Only a save that showed no new box and left the save
 * button disabled is reported, with the geometry each surrogate had after its move, since
 * TLoadCheck later expects a store revision for each reported save. Errors are counted, and the
 * text of the first one is kept.
 */
#include "TLoadDesigner.h"

#include "TLoadWindow.h"

#include "THostLibrary.h"
#include "TModalResponder.h"

#include <QApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QToolButton>

namespace {

// Controls a save moves, taken in turn from the designer's own.
const int MovesPerSave = 5;
// Each move goes this far and the next one of that control back.
const int Step = 8;

} // namespace

namespace TLoadDesigner {

QString userName(int designer)
{
    return QStringLiteral("designer-%1").arg(designer + 1);
}

QJsonObject run(const QString& connectionString, int designer, int designers, int controls, qint64 fromMs,
                qint64 untilMs)
{
    int errors = 0;
    QString firstError;
    const auto fail = [&](const QString& why) {
        if (errors++ == 0)
            firstError = why;
    };
    QJsonArray saves;

    THostMainWindow host;
    host.show();
    THostLibrary library;
    TModalResponder boxes;
    THostLibrary::TCall call;
    call.userName = userName(designer);
    call.connectionString = connectionString;
    call.designCode = TLoadWindow::DesignCode;
    library.call(call);
    QApplication::processEvents();
    QWidget* form = host.findChild<QWidget*>(QStringLiteral("frmDesignForm"));
    auto* begin = form ? form->findChild<QToolButton*>(QStringLiteral("TBegin")) : nullptr;
    auto* save = form ? form->findChild<QToolButton*>(QStringLiteral("TEndDs")) : nullptr;
    QList<QWidget*> own;
    // Control indexes are dealt out by remainder: with 2 designers, designer 1 takes 1, 3, 5 and
    // so on. The sets do not overlap, so no two processes move the same control. A null form ends
    // the loop before it starts.
    for (int i = designer; form && i < controls; i += designers)
        if (QWidget* surrogate = form->findChild<QWidget*>(TLoadWindow::controlName(i)))
            own << surrogate;
    if (!begin || !save || own.isEmpty()) {
        fail(QStringLiteral("the layout designer did not open with the window's controls: %1")
                 .arg(boxes.texts().join(u' ')));
        return {{QStringLiteral("saves"), saves}, {QStringLiteral("errors"), errors},
                {QStringLiteral("firstError"), firstError}};
    }

    // The window is opened before the wait, so that the loop can start at the common moment.
    TLoadWindow::waitUntil(fromMs);
    QHash<QWidget*, bool> movedOut;
    qsizetype next = 0;
    while (QDateTime::currentMSecsSinceEpoch() < untilMs) {
        begin->click();
        QJsonArray moves;
        for (int i = 0; i < MovesPerSave; ++i) {
            // next runs on across saves, so the controls take turns: with 100 of them, one comes
            // round again after 20 saves.
            QWidget* surrogate = own.at(next++ % own.size());
            // A control's first move goes right and its next one back, so it stays within Step of
            // where it began.
            const bool out = !movedOut.value(surrogate);
            movedOut.insert(surrogate, out);
            surrogate->move(surrogate->pos() + QPoint(out ? Step : -Step, 0));
            const QRect bounds = surrogate->geometry();
            moves.append(QJsonObject{{QStringLiteral("name"), surrogate->objectName()},
                                     {QStringLiteral("left"), bounds.left()},
                                     {QStringLiteral("top"), bounds.top()},
                                     {QStringLiteral("width"), bounds.width()},
                                     {QStringLiteral("height"), bounds.height()}});
        }
        // The count taken before the click tells a box of this save apart from older ones.
        const qsizetype boxesBefore = boxes.messages.size();
        save->click();
        QApplication::processEvents();
        if (boxes.messages.size() != boxesBefore)
            fail(QStringLiteral("the save showed: %1").arg(boxes.messages.constLast().text));
        else if (save->isEnabled())
            fail(QStringLiteral("the save left the session unsaved"));
        else
            saves.append(QJsonObject{{QStringLiteral("moves"), moves}});
    }
    return {{QStringLiteral("saves"), saves}, {QStringLiteral("errors"), errors},
            {QStringLiteral("firstError"), firstError}};
}

} // namespace TLoadDesigner
