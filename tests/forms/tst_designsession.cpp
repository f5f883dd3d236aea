// A design session in the form layout designer as a user runs it: the window
// opened through GetDllForm in a host's MDI area, surrogates selected and
// dragged with real mouse events, the tool bar clicked, the store read back.
// The library keeps its shared connection for the life of the process, so all
// cases share one store and keep apart by design code.
#include "THostWindowFixture.h"
#include "TMouse.h"
#include "TTestStore.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <memory>

namespace {

// Message texts are compared whole, so this must match the designer's wording to the character,
// including the punctuation.
const QString Question = QStringLiteral("您还未保存设计，是否保存设计?");
// A save that a trigger refuses: the store's reason, and that the session stays unsaved.
const QString SaveRefused =
    QStringLiteral("保存设计失败!\n数据库语句执行失败\n设计仍未保存，可以再次保存或放弃设计。");

// Shorthand for a row of the sub table. What is left out of more comes from the store helper: a
// control added without a position or size comes up at 30,40 and 120 by 24. Most expected numbers
// below start from there, so changing that default shifts them.
QVariantMap control(const QString& code, const QString& name, const QString& cls, const QVariantMap& more = {})
{
    return TTestStore::controlRow(code, name, cls, more);
}

// A click on an empty spot of the design panel selects the panel.
void clickEmptySpot(QWidget* panel)
{
    // The point is taken five pixels in from the lower left corner, in the panel's own
    // coordinates, then mapped to the screen, as clickAt takes a global position. Cases that use
    // this must leave that corner free of controls.
    TMouse::clickAt(panel, panel->mapToGlobal(QPoint(5, panel->height() - 5)));
}

// Drags the splitter's handle until the pane above it is height pixels high.
void dragSplitter(QSplitter* splitter, int height)
{
    // A QSplitter numbers its handles after the widget to their right or below, and handle 0 is
    // never shown, so the one between the two panes is handle 1.
    QWidget* handle = splitter->handle(1);
    const QPoint from = handle->mapToGlobal(QPoint(2, 2));
    // The grip is two pixels inside the handle, so the cursor has to end two pixels below the
    // wanted edge. For a height of 170 it goes to 172, which puts the handle's top, and with it
    // the end of the upper pane, at 170.
    const QPoint to = splitter->mapToGlobal(QPoint(2, height + 2));
    TMouse::send(handle, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // A move has no button of its own: the changed button is NoButton while the held ones still
    // include the left. The release is the reverse, with the left button changed and none held any
    // more.
    TMouse::send(handle, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    TMouse::send(handle, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// The lower panel is fitted to its controls once a command or a gesture is
// over, and its scroll area lays it out again after that, both from the event
// loop.
void settleLowerPanel()
{
    // Call this before reading the lower panel's size or its scroll bar after a drag or a command;
    // otherwise the checks would still see the old size.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
}

// Finds the handles by their exact class name, so the test needs no header for them and a subclass
// would not count. The search covers the whole window, because handles lie in whichever panel
// holds the selected control. isVisible also leaves out a handle whose parent is hidden.
QList<QWidget*> visibleHandles(const QWidget* window)
{
    QList<QWidget*> handles = window->findChildren<QWidget*>();
    handles.removeIf([](const QWidget* w) {
        return qstrcmp(w->metaObject()->className(), "TGrabHandle") != 0 || !w->isVisible();
    });
    return handles;
}

// Eight handles show, tight round the control.
bool handlesRound(const QWidget* window, const QWidget* control)
{
    // The handles of the whole window are taken, not just those near the control. A handle left
    // over from an earlier selection therefore makes the check fail, so success also means that
    // nothing else is selected.
    const QList<QWidget*> handles = visibleHandles(window);
    // A null rectangle united with another gives that other one, so the union starts with the
    // first handle's bounds and needs no special case.
    QRect around;
    for (const QWidget* handle : handles) {
        // geometry() is relative to the parent, so bounds can be compared between siblings only.
        // This also catches handles that stayed in the old panel after their control moved to the
        // other one.
        if (handle->parentWidget() != control->parentWidget())
            return false;
        around |= handle->geometry();
    }
    // The union must cover the control and reach at most six pixels beyond it on each side. For a
    // control at 30,40 of 120 by 24 it has to lie within 24,34 and 132 by 36. With no handles the
    // count of eight already fails.
    const QRect bounds = control->geometry();
    return handles.size() == 8 && around.contains(bounds) && bounds.adjusted(-6, -6, 6, 6).contains(around);
}

// Counts the close requests that reach a window; outlives it.
class TCloseCounter : public QObject
{
public:
    // The filter is installed on the window but not owned by it. The counter lives on the test's
    // stack, so the count can still be read once the window is deleted.
    explicit TCloseCounter(QWidget* watched) { watched->installEventFilter(this); }
    int fCloses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // This counts requests, not successful closes: a close that the window then ignores is
        // counted as well.
        if (event->type() == QEvent::Close)
            ++fCloses;
        // Returning false passes the event on, so the window closes or refuses just as it would
        // without the counter.
        return false;
    }
};

} // namespace

// One run has a single store and a fresh host window for each case. A case adds its control rows
// first, then opens the designer on its code, works on it through the widgets and reads the store
// with column() or a query. Rows must be added before open(), and FWindow must not be used once
// the window is closed until open() has set it again. QObject has to stay the first base for moc.
class TstDesignSession : public QObject, THostWindowFixture
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before the cases, and init and cleanup round each case, or
    // round each row where a _data slot supplies several.
    void initTestCase();
    void init();
    void cleanup();

    void dragSaveAndReopen();
    void newSessionReplacesTheSavedOne();
    void hideAndShowAreWrittenAtOnceAndKeptAfterDiscard();
    void hideRefusalKeepsTheSelection();
    void hideAndShowNeedASessionAndASelection_data();
    void hideAndShowNeedASessionAndASelection();
    void onlyTheFirstSelectedIsHidden();
    void ctrlClickSelectsWindowedKindsOnly_data();
    void ctrlClickSelectsWindowedKindsOnly();
    void designPanelSizedFromTheKeyboard();
    void lowerPanelScrollsToFarHiddenControls();
    void doubleClickEditsLabelCaptionOrSettings();
    void closingAsks_data();
    void closingAsks();
    void editsAfterSaveAreNotDropped_data();
    void editsAfterSaveAreNotDropped();
    void writesAtOnceLeaveNothingUnsaved_data();
    void writesAtOnceLeaveNothingUnsaved();
    void failedSaveKeepsTheSessionOpen();
    void undoWritesTheStoreBack();
    void undoTakesBackWholeGestures();
    void deletionUndoneAfterASaveIsSavedNext();
    void positionStripFollowsAndPlaces();
    void arrangeFromToolBarAndMenu();
    void stackingIsAStep_data();
    void stackingIsAStep();
    void snapToGridIsRemembered();
    void wheelScrollsTheDesignArea();
    void tabKeepsTheKeyboardOnTheSurface();

private:
    QWidget* open(const QString& code, const QString& userName = QStringLiteral("tester"));
    void closeAndWait();
    // The search is recursive, so a control is found by name in either panel, also after hide or
    // show has moved it. It gives null when the name is unknown, and it needs an open window.
    QWidget* find(const QString& name) const { return FWindow->findChild<QWidget*>(name); }
    QToolButton* button(const char* name) const { return FWindow->findChild<QToolButton*>(QLatin1String(name)); }
    bool designing() const;
    QVariant column(const QString& code, const QString& name, const QString& column);

    std::unique_ptr<TTestStore> FStore;
    // A QPointer becomes null when the window is deleted. The checks for !FWindow after closing
    // rest on that; a plain pointer would dangle.
    QPointer<QWidget> FWindow;
};

void TstDesignSession::initTestCase()
{
    TMouse::quietenGrabWarnings();
    // The designer remembers its grid per user: each run starts without it.
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vellmark"), QStringLiteral("FormDesigner"))
        .clear();
    // Created after the settings are cleared and before the first case. The same store then serves
    // the whole run, so rows written by one case are still there for the next.
    FStore = std::make_unique<TTestStore>();
}

void TstDesignSession::init()
{
    initHost();
}

void TstDesignSession::cleanup()
{
    // The host's main window takes the designer, its hook and its handles along.
    cleanupHost();
}

QWidget* TstDesignSession::open(const QString& code, const QString& userName)
{
    // The window is looked up in the host once the library has opened it. If there is none, the
    // result is null, which is why the cases wrap this call in QVERIFY. The user name is the one
    // that a save writes to the header row.
    openWindow(dfkFormDesigner, FStore->connectionString(), code, userName);
    FWindow = designer();
    return FWindow;
}

void TstDesignSession::closeAndWait()
{
    // A question asked on closing is answered by the responder while this click is still running,
    // so the answer has to be set before the call.
    button("Tclose")->click();
    // Posted deletions are normally carried out when control returns to the event loop, which does
    // not happen inside a case. Asking for them by type deletes the closed window now, so that
    // FWindow can be checked for null on the next line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool TstDesignSession::designing() const
{
    // The state is read from the tool bar: beginning is off while saving and discarding are on.
    // That also makes it the sign of unsaved work: it turns false after a save and true again when
    // a later edit leaves the store behind.
    return !button("TBegin")->isEnabled() && button("TEndDs")->isEnabled() && button("TunSave")->isEnabled();
}

QVariant TstDesignSession::column(const QString& code, const QString& name, const QString& column)
{
    // A column name cannot be bound as a parameter, so it is put into the statement text; the
    // callers here pass literals. The design code and control name are bound.
    return FStore->scalar(
        QStringLiteral("select %1 from SD_FormControl_Design_sub where designCode = ? and controlName = ?").arg(column),
        {code, name});
}

void TstDesignSession::dragSaveAndReopen()
{
    const QString code = QStringLiteral("SES_DRAG");
    FStore->addControl(control(code, QStringLiteral("edtCustomer"), QStringLiteral("TcxTextEdit")));
    FStore->addControl(control(code, QStringLiteral("edtHidden"), QStringLiteral("TEdit"),
                               {{QStringLiteral("Visible"), 0}, {QStringLiteral("controlLeft"), 10},
                                {QStringLiteral("controlTop"), 12}}));
    FStore->addControl(control(code, QStringLiteral("edtGone"), QStringLiteral("TEdit"),
                               {{QStringLiteral("controlTop"), 90}}));
    QVERIFY(open(code));
    // Opening a design does not start a session; that takes the TBegin button.
    QVERIFY(!designing());
    QVERIFY(button("TBegin")->isEnabled());

    button("TBegin")->click();
    QVERIFY(designing());
    QWidget* edit = find(QStringLiteral("edtCustomer"));
    TMouse::drag(edit, QPoint(25, 13));
    // The default position 30,40 plus the drag of 25,13.
    QCOMPARE(edit->pos(), QPoint(55, 53));
    // Handles round the selection once the drag is over.
    QVERIFY(handlesRound(FWindow, edit));

    // A hidden control in the lower panel is designed as well; the panel is not.
    QWidget* hidden = find(QStringLiteral("edtHidden"));
    QWidget* bottom = find(QStringLiteral("panel_bottom"));
    QCOMPARE(hidden->parentWidget(), bottom);
    // Dragging the lower panel must leave it in place, although a drag on a control lying in it
    // works. The drag below takes the hidden control from 10,12 by 7,4 to 17,16.
    const QPoint bottomAt = bottom->pos();
    TMouse::drag(bottom, QPoint(30, 30));
    QCOMPARE(bottom->pos(), bottomAt);
    TMouse::drag(hidden, QPoint(7, 4));
    QCOMPARE(hidden->pos(), QPoint(17, 16));

    // A surrogate moved and then deleted with the designer's key is not saved.
    QWidget* gone = find(QStringLiteral("edtGone"));
    TMouse::drag(gone, QPoint(10, 10));
    // The drag left the control selected, so the key needs no click first. The key goes to the
    // window, not to the control. Deleting hides the surrogate without destroying it, so the
    // pointer remains valid for the next check.
    QTest::keyClick(FWindow, Qt::Key_Delete);
    QVERIFY(gone->isHidden());
    QVERIFY(visibleHandles(FWindow).isEmpty());

    dragSplitter(FWindow->findChild<QSplitter*>(QStringLiteral("Splitter1")), 170);
    QCOMPARE(find(QStringLiteral("panel_container"))->height(), 170);

    button("TEndDs")->click();
    QVERIFY(FResponder->messages.isEmpty());
    QVERIFY(!designing());
    QVERIFY(button("TBegin")->isEnabled());
    // Queries anew at each call, so the same lambda serves both saves. The columns are read by
    // position below: 0 is the height, 1 and 2 who created it and when, 3 and 4 who edited it and
    // when.
    const auto header = [this, &code] {
        return FStore->rows(QStringLiteral("select ParentHeight, Createman, CreateTime, editman, editTime "
                                           "from SD_FormControl_Design where designCode = ?"),
                            {code});
    };
    // The case added control rows but no header, so this one row comes from the save. A first save
    // fills the creator and leaves the editor null.
    QCOMPARE(header().size(), 1);
    QCOMPARE(header()[0][0].toInt(), 170);
    QCOMPARE(header()[0][1].toString(), QStringLiteral("tester"));
    QVERIFY(!header()[0][2].toString().isEmpty());
    QVERIFY(header()[0][3].isNull());
    // Before it was deleted, the control had been dragged to 40,100. The row still holds 30,90:
    // the save passed the deleted control by altogether, and neither wrote its move nor removed
    // its row. The reopened window therefore shows it again.
    QCOMPARE(column(code, QStringLiteral("edtGone"), QStringLiteral("controlLeft")).toInt(), 30);
    QCOMPARE(column(code, QStringLiteral("edtGone"), QStringLiteral("controlTop")).toInt(), 90);
    closeAndWait();
    QVERIFY(FResponder->messages.isEmpty());
    QVERIFY(!FWindow);

    // A second user name lets the checks tell the editor column from the creator column after the
    // next save.
    QVERIFY(open(code, QStringLiteral("editor")));
    QCOMPARE(find(QStringLiteral("panel_container"))->height(), 170);
    QCOMPARE(find(QStringLiteral("edtCustomer"))->pos(), QPoint(55, 53));
    QCOMPARE(find(QStringLiteral("edtHidden"))->pos(), QPoint(17, 16));
    QCOMPARE(find(QStringLiteral("edtHidden"))->parentWidget()->objectName(), QStringLiteral("panel_bottom"));
    QCOMPARE(find(QStringLiteral("edtGone"))->pos(), QPoint(30, 90));

    // The second save edits the header row.
    button("TBegin")->click();
    // Nothing is moved between the two clicks, so the save by itself has to fill the editor and
    // the edit time. The row count of one shows an update in place rather than a second header,
    // and the creator must stay.
    button("TEndDs")->click();
    QCOMPARE(header().size(), 1);
    QCOMPARE(header()[0][1].toString(), QStringLiteral("tester"));
    QCOMPARE(header()[0][3].toString(), QStringLiteral("editor"));
    QVERIFY(!header()[0][4].toString().isEmpty());
    QVERIFY(FResponder->messages.isEmpty());
}

void TstDesignSession::newSessionReplacesTheSavedOne()
{
    const QString code = QStringLiteral("SES_AGAIN");
    FStore->addControl(control(code, QStringLiteral("edtA"), QStringLiteral("TEdit")));
    FStore->addControl(control(code, QStringLiteral("edtB"), QStringLiteral("TEdit"), {{QStringLiteral("controlTop"), 90}}));
    QVERIFY(open(code));
    button("TBegin")->click();
    // This leaves handles in the window, which the next session has to clear away.
    TMouse::click(find(QStringLiteral("edtA")));
    button("TEndDs")->click();

    // Saved: the hook stays, but hide does nothing until a new session.
    TMouse::click(find(QStringLiteral("edtB")));
    // The control was just clicked, so the missing session is what keeps it from being hidden.
    button("Thide")->click();
    QCOMPARE(find(QStringLiteral("edtB"))->parentWidget()->objectName(), QStringLiteral("panel_container"));

    button("TBegin")->click();
    QVERIFY(designing());
    // The earlier hook went with its handles; the new one selects and drags.
    QVERIFY(visibleHandles(FWindow).isEmpty());
    QWidget* edit = find(QStringLiteral("edtB"));
    TMouse::drag(edit, QPoint(-10, 5));
    // From 30,90 by -10,5 to 20,95.
    QCOMPARE(edit->pos(), QPoint(20, 95));
    QVERIFY(handlesRound(FWindow, edit));
    button("TEndDs")->click();
    QCOMPARE(column(code, QStringLiteral("edtB"), QStringLiteral("controlTop")).toInt(), 95);
    QVERIFY(FResponder->messages.isEmpty());
}

void TstDesignSession::hideAndShowAreWrittenAtOnceAndKeptAfterDiscard()
{
    const QString code = QStringLiteral("SES_HIDE");
    FStore->addControl(control(code, QStringLiteral("edtShown"), QStringLiteral("TcxTextEdit"),
                               {{QStringLiteral("controlLeft"), 44}, {QStringLiteral("controlTop"), 55}}));
    FStore->addControl(control(code, QStringLiteral("edtHidden"), QStringLiteral("TEdit"),
                               {{QStringLiteral("Visible"), 0}, {QStringLiteral("controlLeft"), 8}}));
    QVERIFY(open(code));
    QWidget* container = find(QStringLiteral("panel_container"));
    QWidget* bottom = find(QStringLiteral("panel_bottom"));
    button("TBegin")->click();

    QWidget* shown = find(QStringLiteral("edtShown"));
    TMouse::click(shown);
    button("Thide")->click();
    // Hiding moves the surrogate to the lower panel and keeps its coordinates, so 44,55 now counts
    // from that panel's corner. The tag is 1 for a hidden control and 0 for a shown one.
    QCOMPARE(shown->parentWidget(), bottom);
    QCOMPARE(shown->pos(), QPoint(44, 55));
    QCOMPARE(shown->property("tag").toInt(), 1);
    // Read before any save: the command itself has written the row.
    QCOMPARE(column(code, QStringLiteral("edtShown"), QStringLiteral("Visible")).toInt(), 0);
    QVERIFY(handlesRound(FWindow, shown));

    QWidget* hidden = find(QStringLiteral("edtHidden"));
    TMouse::click(hidden);
    button("TdisHide")->click();
    QCOMPARE(hidden->parentWidget(), container);
    QCOMPARE(hidden->property("tag").toInt(), 0);
    QCOMPARE(column(code, QStringLiteral("edtHidden"), QStringLiteral("Visible")).toInt(), 1);
    QVERIFY(handlesRound(FWindow, hidden));

    // Discarding gives up the move, not the hide and the show.
    TMouse::drag(hidden, QPoint(20, 20));
    // This button closes the window as well, without asking, although the move is unsaved. Its
    // deletion is posted, so it has to be delivered before FWindow can be null.
    button("TunSave")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(FResponder->messages.isEmpty());
    QVERIFY(!FWindow);
    QVERIFY(FHost->mdiArea()->subWindowList().isEmpty());
    QVERIFY(open(code));
    QCOMPARE(find(QStringLiteral("edtShown"))->parentWidget()->objectName(), QStringLiteral("panel_bottom"));
    QCOMPARE(find(QStringLiteral("edtHidden"))->parentWidget()->objectName(), QStringLiteral("panel_container"));
    // The drag had taken the control to 28,60. The stored 8,40 is back, while the change of panel
    // has stayed.
    QCOMPARE(find(QStringLiteral("edtHidden"))->pos(), QPoint(8, 40));
}

void TstDesignSession::hideRefusalKeepsTheSelection()
{
    // Each refusal rule is covered on the window's own routines; here one
    // travels through the tool bar.
    const QString code = QStringLiteral("SES_REFUSE");
    FStore->addControl(control(code, QStringLiteral("lblCustomer"), QStringLiteral("TLabel"),
                               {{QStringLiteral("Caption"), QStringLiteral("*客户：")}}));
    QVERIFY(open(code));
    button("TBegin")->click();
    QWidget* label = find(QStringLiteral("lblCustomer"));
    TMouse::click(label);
    button("Thide")->click();
    // The whole list is compared, so this also shows that the refusal was reported once and
    // nothing else was. The store, the panel and the handles must then be as they were before the
    // click.
    QCOMPARE(FResponder->texts(), QStringList{QStringLiteral("必填字段不能隐藏!")});
    QCOMPARE(label->parentWidget()->objectName(), QStringLiteral("panel_container"));
    QCOMPARE(column(code, QStringLiteral("lblCustomer"), QStringLiteral("Visible")).toInt(), 1);
    QVERIFY(handlesRound(FWindow, label));
}

void TstDesignSession::hideAndShowNeedASessionAndASelection_data()
{
    QTest::addColumn<bool>("start");
    // Here select means a click on the design panel itself, not on a control. The panel does get
    // handles, yet hide and show must treat it as nothing to work on.
    QTest::addColumn<bool>("select");
    QTest::addColumn<bool>("save");
    QTest::newRow("before a session") << false << false << false;
    QTest::newRow("nothing selected") << true << false << false;
    QTest::newRow("design panel selected") << true << true << false;
    QTest::newRow("after saving") << true << false << true;
}

void TstDesignSession::hideAndShowNeedASessionAndASelection()
{
    QFETCH(bool, start);
    QFETCH(bool, select);
    QFETCH(bool, save);
    // Rows of a data-driven case share the store too, so each needs a code of its own, made from
    // its tag: "after saving" gives SES_IDLE_after_saving.
    const QString code = QStringLiteral("SES_IDLE_%1").arg(QTest::currentDataTag()).replace(u' ', u'_');
    FStore->addControl(control(code, QStringLiteral("edtShown"), QStringLiteral("TEdit"), {{QStringLiteral("controlLeft"), 200}}));
    FStore->addControl(control(code, QStringLiteral("edtHidden"), QStringLiteral("TEdit"), {{QStringLiteral("Visible"), 0}}));
    QVERIFY(open(code));
    QWidget* shown = find(QStringLiteral("edtShown"));
    QWidget* hidden = find(QStringLiteral("edtHidden"));
    if (start)
        button("TBegin")->click();
    if (select) {
        clickEmptySpot(find(QStringLiteral("panel_container")));
        QCOMPARE(visibleHandles(FWindow).size(), 8);
        // Its handles lie beside it, not on the splitter as panes of their own.
        QCOMPARE(FWindow->findChild<QSplitter*>(QStringLiteral("Splitter1"))->count(), 2);
    }
    if (save)
        button("TEndDs")->click();

    // Both commands are tried in each row. One control starts out shown and the other hidden, so a
    // command that worked on the wrong thing would change a parent or a stored Visible.
    button("Thide")->click();
    button("TdisHide")->click();
    QVERIFY(FResponder->messages.isEmpty());
    QCOMPARE(shown->parentWidget()->objectName(), QStringLiteral("panel_container"));
    QCOMPARE(hidden->parentWidget()->objectName(), QStringLiteral("panel_bottom"));
    // With the panel selected, a hide that took it for a control would put the whole design panel
    // inside the lower one.
    QVERIFY(!find(QStringLiteral("panel_bottom"))->isAncestorOf(find(QStringLiteral("panel_container"))));
    QCOMPARE(column(code, QStringLiteral("edtShown"), QStringLiteral("Visible")).toInt(), 1);
    QCOMPARE(column(code, QStringLiteral("edtHidden"), QStringLiteral("Visible")).toInt(), 0);
}

void TstDesignSession::onlyTheFirstSelectedIsHidden()
{
    const QString code = QStringLiteral("SES_FIRST");
    FStore->addControl(control(code, QStringLiteral("edtA"), QStringLiteral("TEdit")));
    FStore->addControl(control(code, QStringLiteral("edtB"), QStringLiteral("TEdit"), {{QStringLiteral("controlTop"), 90}}));
    FStore->addControl(control(code, QStringLiteral("edtC"), QStringLiteral("TEdit"), {{QStringLiteral("controlTop"), 140}}));
    QVERIFY(open(code));
    button("TBegin")->click();
    // The controls are selected in the order B, A, C but were added as A, B, C. The first selected
    // is thus not the first child, and a hide that went by child order would take edtA and fail
    // below.
    TMouse::click(find(QStringLiteral("edtB")));
    TMouse::click(find(QStringLiteral("edtA")), Qt::ShiftModifier);
    TMouse::click(find(QStringLiteral("edtC")), Qt::ShiftModifier);
    button("Thide")->click();
    QCOMPARE(find(QStringLiteral("edtB"))->parentWidget()->objectName(), QStringLiteral("panel_bottom"));
    QCOMPARE(find(QStringLiteral("edtA"))->parentWidget()->objectName(), QStringLiteral("panel_container"));
    QCOMPARE(find(QStringLiteral("edtC"))->parentWidget()->objectName(), QStringLiteral("panel_container"));
    QCOMPARE(column(code, QStringLiteral("edtB"), QStringLiteral("Visible")).toInt(), 0);
    QCOMPARE(column(code, QStringLiteral("edtA"), QStringLiteral("Visible")).toInt(), 1);
    QVERIFY(FResponder->messages.isEmpty());
}

void TstDesignSession::ctrlClickSelectsWindowedKindsOnly_data()
{
    QTest::addColumn<QString>("controlClass");
    QTest::addColumn<bool>("selected");
    QTest::newRow("label") << QStringLiteral("TLabel") << false;
    QTest::newRow("image") << QStringLiteral("TImage") << false;
    QTest::newRow("flat speed button") << QStringLiteral("TFlatSpeedButton") << false;
    // This row keeps the rule from being read off the name: TImage cannot be selected this way,
    // but TcxImage can.
    QTest::newRow("suite's image") << QStringLiteral("TcxImage") << true;
    QTest::newRow("edit") << QStringLiteral("TEdit") << true;
}

void TstDesignSession::ctrlClickSelectsWindowedKindsOnly()
{
    QFETCH(QString, controlClass);
    QFETCH(bool, selected);
    const QString code = QStringLiteral("SES_CTRL_%1").arg(controlClass);
    FStore->addControl(control(code, QStringLiteral("ctlClicked"), controlClass,
                               {{QStringLiteral("Caption"), QStringLiteral("标签")}}));
    FStore->addControl(control(code, QStringLiteral("edtOther"), QStringLiteral("TEdit"),
                               {{QStringLiteral("controlTop"), 90}}));
    QVERIFY(open(code));
    button("TBegin")->click();
    // Something is selected beforehand so that both outcomes say more. If the clicked control is
    // selected, its eight handles have replaced these; if it is not, the earlier selection must be
    // gone as well.
    TMouse::click(find(QStringLiteral("edtOther")));

    QWidget* clicked = find(QStringLiteral("ctlClicked"));
    TMouse::click(clicked, Qt::ControlModifier);
    if (selected)
        QVERIFY(handlesRound(FWindow, clicked));
    else
        QVERIFY(visibleHandles(FWindow).isEmpty());
}

void TstDesignSession::designPanelSizedFromTheKeyboard()
{
    const QString code = QStringLiteral("SES_ROOT_KEYS");
    FStore->addControl(control(code, QStringLiteral("edtA"), QStringLiteral("TEdit")));
    QVERIFY(open(code));
    QWidget* container = find(QStringLiteral("panel_container"));
    const QRect placed = container->geometry();
    button("TBegin")->click();
    clickEmptySpot(container);

    // Plain arrows size the selection and arrows with Ctrl move it, one pixel a key. Three down
    // and one up leave the panel two pixels higher.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(FWindow, Qt::Key_Down);
    QTest::keyClick(FWindow, Qt::Key_Up);
    QCOMPARE(container->height(), placed.height() + 2);
    QVERIFY(handlesRound(FWindow, container));
    // The panel spans its pane from the top-left corner: the keys neither
    // move it nor change its width.
    QTest::keyClick(FWindow, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(FWindow, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(FWindow, Qt::Key_Right);
    // Compares the whole rectangle, so a shift or a change of width by any of the last three keys
    // would show. The height keeps the two pixels from before.
    QCOMPARE(container->geometry(), placed.adjusted(0, 0, 0, 2));
    QVERIFY(handlesRound(FWindow, container));

    button("TEndDs")->click();
    // The panel's height goes to the header row, not to a control row, whether it was changed by
    // the splitter or by the keys.
    QCOMPARE(FStore->scalar(QStringLiteral("select ParentHeight from SD_FormControl_Design where designCode = ?"), {code})
                 .toInt(),
             placed.height() + 2);
    QVERIFY(FResponder->messages.isEmpty());
}

void TstDesignSession::lowerPanelScrollsToFarHiddenControls()
{
    const QString code = QStringLiteral("SES_FAR");
    FStore->addControl(control(code, QStringLiteral("edtFar"), QStringLiteral("TEdit"),
                               {{QStringLiteral("Visible"), 0}, {QStringLiteral("controlTop"), 600}}));
    QVERIFY(open(code));
    // Delivers the layout requests that opening has posted, so that the sizes read next are final.
    QCoreApplication::sendPostedEvents();
    auto* scroller = FWindow->findChild<QScrollArea*>(QStringLiteral("scr_bottom"));
    QWidget* bottom = find(QStringLiteral("panel_bottom"));
    QWidget* far = find(QStringLiteral("edtFar"));
    QCOMPARE(far->parentWidget(), bottom);
    // A precondition: if the viewport were 600 or higher, the control would be in sight without
    // scrolling and the case would show nothing.
    QVERIFY(scroller->viewport()->height() < 600);
    QVERIFY(bottom->rect().contains(far->geometry()));
    QVERIFY(scroller->verticalScrollBar()->maximum() > 0);

    button("TBegin")->click();
    // Dragged down to the panel's edge, the control takes the edge along.
    TMouse::drag(far, QPoint(0, 100));
    settleLowerPanel();
    // The check asks for movement beyond the stored top, without fixing the distance, and then
    // that the panel still encloses the control.
    QVERIFY(far->y() > 600);
    QVERIFY(bottom->rect().contains(far->geometry()));
    button("TdisHide")->click();
    settleLowerPanel();
    QCOMPARE(far->parentWidget()->objectName(), QStringLiteral("panel_container"));
    // With its one control gone, the panel shrinks back to the height of the viewport, which
    // leaves the scroll bar no range.
    QCOMPARE(bottom->height(), scroller->viewport()->height());
    QCOMPARE(scroller->verticalScrollBar()->maximum(), 0);
}

void TstDesignSession::doubleClickEditsLabelCaptionOrSettings()
{
    const QString code = QStringLiteral("SES_DBL");
    FStore->addControl(control(code, QStringLiteral("lblName"), QStringLiteral("TLabel"), {{QStringLiteral("Caption"), QStringLiteral("旧名称")}}));
    FStore->addControl(control(code, QStringLiteral("edtName"), QStringLiteral("TcxTextEdit"),
                               {{QStringLiteral("controlTop"), 90}, {QStringLiteral("fieldName"), QStringLiteral("CustName")}}));
    QVERIFY(open(code));
    button("TBegin")->click();

    auto* label = qobject_cast<QLabel*>(find(QStringLiteral("lblName")));
    QString shown;
    // The dialog is modal, so its handler has to be in place before the double click. It runs
    // while doubleClick has not yet returned, so the captured local is filled by the time it is
    // compared.
    FResponder->handleNextDialog([&shown](QDialog* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("edt_caption"));
        shown = edit->text();
        // The blanks at both ends are deliberate: the label and the store must get the text
        // without them.
        edit->setText(QStringLiteral("  新的客户名称 "));
        dialog->findChild<QPushButton*>(QStringLiteral("BtOk"))->click();
    });
    TMouse::doubleClick(label);
    QCOMPARE(FResponder->dialogs, QStringList{QStringLiteral("frmMdyCaption")});
    QCOMPARE(shown, QStringLiteral("旧名称"));
    QCOMPARE(label->text(), QStringLiteral("新的客户名称"));
    QVERIFY(handlesRound(FWindow, label));
    QCOMPARE(column(code, QStringLiteral("lblName"), QStringLiteral("Caption")).toString(), QStringLiteral("新的客户名称"));

    QString field;
    FResponder->handleNextDialog([&field](QDialog* dialog) {
        field = dialog->findChild<QLineEdit*>(QStringLiteral("fieldName"))->text();
        // The settings dialog is only looked at. Rejecting it leaves no change behind that could
        // affect the discard below.
        dialog->reject();
    });
    TMouse::doubleClick(find(QStringLiteral("edtName")));
    // The responder keeps adding to its list, so the first dialog's name is still in front.
    QCOMPARE(FResponder->dialogs, (QStringList{QStringLiteral("frmMdyCaption"), QStringLiteral("frmContrlSet")}));
    QCOMPARE(field, QStringLiteral("CustName"));
    QVERIFY(FResponder->messages.isEmpty());

    // The caption was written at once: discarding the session keeps it.
    button("TunSave")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!FWindow);
    QCOMPARE(column(code, QStringLiteral("lblName"), QStringLiteral("Caption")).toString(), QStringLiteral("新的客户名称"));
    QVERIFY(open(code));
    QCOMPARE(qobject_cast<QLabel*>(find(QStringLiteral("lblName")))->text(), QStringLiteral("新的客户名称"));
    QVERIFY(FResponder->messages.isEmpty());
}

void TstDesignSession::closingAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saved");
    QTest::newRow("OK saves") << int(QMessageBox::Ok) << true;
    QTest::newRow("Cancel discards") << int(QMessageBox::Cancel) << false;
}

void TstDesignSession::closingAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, saved);
    const QString code = QStringLiteral("SES_CLOSE_%1").arg(QTest::currentDataTag()).replace(u' ', u'_');
    FStore->addControl(control(code, QStringLiteral("edtA"), QStringLiteral("TEdit")));
    QVERIFY(open(code));
    const TCloseCounter closes(FWindow);
    button("TBegin")->click();
    TMouse::drag(find(QStringLiteral("edtA")), QPoint(15, 0));

    // Set before closing, because the question comes up inside the click on Tclose.
    FResponder->answerNext(static_cast<QMessageBox::StandardButton>(answer));
    closeAndWait();
    QVERIFY(!FWindow);
    QVERIFY(FHost->mdiArea()->subWindowList().isEmpty());
    // Whichever answer is given, the window must finish with the one request and not send itself
    // another after saving.
    QCOMPARE(closes.fCloses, 1);
    QCOMPARE(FResponder->messages.size(), 1);
    QCOMPARE(FResponder->messages.constFirst().text, Question);
    QCOMPARE(FResponder->messages.constFirst().title, QStringLiteral("提示信息"));
    QCOMPARE(FResponder->messages.constFirst().buttons, QMessageBox::Ok | QMessageBox::Cancel);
    // The drag took the control from 30 to 45. Cancel leaves the row at 30 and, as no save has
    // happened, no header row either.
    QCOMPARE(column(code, QStringLiteral("edtA"), QStringLiteral("controlLeft")).toInt(), saved ? 45 : 30);
    QCOMPARE(FStore->scalar(QStringLiteral("select count(*) from SD_FormControl_Design where designCode = ?"), {code})
                 .toInt(),
             saved ? 1 : 0);
}

void TstDesignSession::editsAfterSaveAreNotDropped_data()
{
    QTest::addColumn<QByteArray>("edit");
    QTest::addColumn<int>("answer");
    // The control starts at 40 and the first save stores 60. A drag of 30 then gives 90 when
    // saved, a nudge 61. Cancel gives up just what came after the save, so the row stays at 60 and
    // does not go back to 40.
    QTest::addColumn<int>("storedTop");
    QTest::newRow("moved, OK saves") << QByteArray("move") << int(QMessageBox::Ok) << 90;
    QTest::newRow("moved, Cancel discards") << QByteArray("move") << int(QMessageBox::Cancel) << 60;
    QTest::newRow("nudged, OK saves") << QByteArray("nudge") << int(QMessageBox::Ok) << 61;
    QTest::newRow("deleted, Cancel discards") << QByteArray("delete") << int(QMessageBox::Cancel) << 60;
}

void TstDesignSession::editsAfterSaveAreNotDropped()
{
    QFETCH(QByteArray, edit);
    QFETCH(int, answer);
    QFETCH(int, storedTop);
    const QString code = QStringLiteral("SES_SAVED_%1").arg(QTest::currentDataTag()).replace(u' ', u'_');
    FStore->addControl(control(code, QStringLiteral("edtA"), QStringLiteral("TEdit")));
    QVERIFY(open(code));
    button("TBegin")->click();
    // The trailing underscore keeps the widget apart from the fetched column called edit.
    QWidget* edit_ = find(QStringLiteral("edtA"));
    TMouse::drag(edit_, QPoint(0, 20));
    button("TEndDs")->click();
    QVERIFY(!designing());
    QVERIFY(button("TBegin")->isEnabled());

    // The hook is still on after the save: any change the store does not hold
    // yet makes the session unsaved again.
    if (edit == "move") {
        TMouse::drag(edit_, QPoint(0, 30));
    } else if (edit == "nudge") {
        TMouse::click(edit_);
        QTest::keyClick(FWindow, Qt::Key_Down, Qt::ControlModifier);
    } else {
        TMouse::click(edit_);
        QTest::keyClick(FWindow, Qt::Key_Delete);
    }
    // The edit alone has to bring the session back to unsaved, without a click on TBegin.
    QVERIFY(designing());

    FResponder->answerNext(static_cast<QMessageBox::StandardButton>(answer));
    closeAndWait();
    QVERIFY(!FWindow);
    QCOMPARE(FResponder->texts(), QStringList{Question});
    QCOMPARE(column(code, QStringLiteral("edtA"), QStringLiteral("controlTop")).toInt(), storedTop);
}

void TstDesignSession::writesAtOnceLeaveNothingUnsaved_data()
{
    QTest::addColumn<QByteArray>("write");
    QTest::addColumn<bool>("afterASave");
    QTest::newRow("caption, before a save") << QByteArray("caption") << false;
    QTest::newRow("hide, before a save") << QByteArray("hide") << false;
    QTest::newRow("show, before a save") << QByteArray("show") << false;
    QTest::newRow("caption, after a save") << QByteArray("caption") << true;
}

void TstDesignSession::writesAtOnceLeaveNothingUnsaved()
{
    QFETCH(QByteArray, write);
    QFETCH(bool, afterASave);
    // The tags hold commas as well as blanks: "hide, before a save" becomes
    // SES_AT_ONCE_hide_before_a_save.
    const QString code = QStringLiteral("SES_AT_ONCE_%1").arg(QTest::currentDataTag()).replace(u' ', u'_').remove(u',');
    FStore->addControl(control(code, QStringLiteral("lblName"), QStringLiteral("TLabel"),
                               {{QStringLiteral("Caption"), QStringLiteral("旧名称")}}));
    FStore->addControl(control(code, QStringLiteral("edtA"), QStringLiteral("TEdit"), {{QStringLiteral("controlTop"), 90}}));
    FStore->addControl(control(code, QStringLiteral("edtHidden"), QStringLiteral("TEdit"),
                               {{QStringLiteral("controlTop"), 140}, {QStringLiteral("Visible"), 0}}));
    QVERIFY(open(code));
    button("TBegin")->click();
    if (afterASave) {
        // The drag gives the save a real change to write, so that the caption row starts from a
        // session that was unsaved and then saved.
        TMouse::drag(find(QStringLiteral("edtA")), QPoint(0, 20));
        button("TEndDs")->click();
        QVERIFY(!designing());
    }

    if (write == "caption") {
        FResponder->handleNextDialog([](QDialog* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("edt_caption"))->setText(QStringLiteral("新名称"));
            dialog->findChild<QPushButton*>(QStringLiteral("BtOk"))->click();
        });
        TMouse::doubleClick(find(QStringLiteral("lblName")));
        QCOMPARE(column(code, QStringLiteral("lblName"), QStringLiteral("Caption")).toString(), QStringLiteral("新名称"));
    } else if (write == "hide") {
        TMouse::click(find(QStringLiteral("edtA")));
        button("Thide")->click();
        QCOMPARE(column(code, QStringLiteral("edtA"), QStringLiteral("Visible")).toInt(), 0);
    } else {
        TMouse::click(find(QStringLiteral("edtHidden")));
        button("TdisHide")->click();
        QCOMPARE(column(code, QStringLiteral("edtHidden"), QStringLiteral("Visible")).toInt(), 1);
    }
    // The store holds everything: a saved session stays saved, and closing asks nothing.
    if (afterASave)
        QVERIFY(!designing());
    closeAndWait();
    QVERIFY(!FWindow);
    // In the rows without a save the session is still open here. An open session alone does not
    // raise the question; unsaved changes do.
    QCOMPARE(FResponder->texts(), QStringList());
}

void TstDesignSession::failedSaveKeepsTheSessionOpen()
{
    const QString code = QStringLiteral("SES_FAIL");
    FStore->addControl(control(code, QStringLiteral("a1First"), QStringLiteral("TEdit")));
    // The refused control has a neighbour on either side in name order. Whether rows are written
    // forwards or backwards by name, one is updated before the refusal, so the checks below can
    // tell whether that update was rolled back.
    FStore->addControl(control(code, QStringLiteral("b2Refused"), QStringLiteral("TEdit"), {{QStringLiteral("controlTop"), 90}}));
    FStore->addControl(control(code, QStringLiteral("c3Last"), QStringLiteral("TEdit"), {{QStringLiteral("controlTop"), 140}}));
    FStore->refuse(QStringLiteral("refuse_b2"), QStringLiteral("BEFORE UPDATE ON SD_FormControl_Design_sub "
                                                               "WHEN OLD.designCode = 'SES_FAIL' AND "
                                                               "OLD.controlName = 'b2Refused'"));
    QVERIFY(open(code));
    button("TBegin")->click();
    for (const char* name : {"a1First", "b2Refused", "c3Last"})
        TMouse::drag(find(QLatin1String(name)), QPoint(10, 0));

    button("TEndDs")->click();
    QCOMPARE(FResponder->texts(), QStringList{SaveRefused});
    QCOMPARE(FResponder->messages.constFirst().title, QStringLiteral("提示信息"));
    QVERIFY(designing());
    // All or nothing: not even the header row is written.
    QCOMPARE(FStore->scalar(QStringLiteral("select count(*) from SD_FormControl_Design where designCode = ?"), {code})
                 .toInt(),
             0);
    // All three rows are still at 30, although each control was dragged to 40.
    QCOMPARE(column(code, QStringLiteral("c3Last"), QStringLiteral("controlLeft")).toInt(), 30);
    QCOMPARE(column(code, QStringLiteral("b2Refused"), QStringLiteral("controlLeft")).toInt(), 30);
    QCOMPARE(column(code, QStringLiteral("a1First"), QStringLiteral("controlLeft")).toInt(), 30);

    // Closing still asks; saving fails again and the window stays open with
    // the layout, until the user discards it.
    FResponder->answerNext(QMessageBox::Ok);
    // The steps of closeAndWait are written out here because the window is expected to survive
    // them.
    button("Tclose")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(FWindow);
    QVERIFY(designing());
    // The list runs over the whole case: the refusal from TEndDs, then the question on closing,
    // then the refusal of the save that the answer set off.
    QCOMPARE(FResponder->texts(), (QStringList{SaveRefused, Question, SaveRefused}));

    // Lifts the refusal by the name it was set up with. The save on closing then stores 40 for the
    // controls, so their drags have outlasted two failed saves.
    FStore->allow(QStringLiteral("refuse_b2"));
    FResponder->answerNext(QMessageBox::Ok);
    closeAndWait();
    QVERIFY(!FWindow);
    QCOMPARE(column(code, QStringLiteral("b2Refused"), QStringLiteral("controlLeft")).toInt(), 40);
    QCOMPARE(column(code, QStringLiteral("a1First"), QStringLiteral("controlLeft")).toInt(), 40);
}

void TstDesignSession::undoWritesTheStoreBack()
{
    const QString code = QStringLiteral("SES_UNDO_STORE");
    FStore->addControl(control(code, QStringLiteral("edtShown"), QStringLiteral("TEdit")));
    FStore->addControl(control(code, QStringLiteral("lblName"), QStringLiteral("TLabel"),
                               {{QStringLiteral("Caption"), QStringLiteral("旧名称")}, {QStringLiteral("controlTop"), 90}}));
    QVERIFY(open(code));
    QVERIFY(!button("TUndo")->isEnabled());
    QVERIFY(!button("TRedo")->isEnabled());
    button("TBegin")->click();
    QVERIFY(!button("TUndo")->isEnabled());
    QWidget* container = find(QStringLiteral("panel_container"));
    QWidget* bottom = find(QStringLiteral("panel_bottom"));
    QWidget* shown = find(QStringLiteral("edtShown"));
    // Reads the store at each call, so each undo or redo is checked against what was written and
    // not against the widgets alone.
    const auto visible = [&] { return column(code, QStringLiteral("edtShown"), QStringLiteral("Visible")).toInt(); };

    TMouse::click(shown);
    button("Thide")->click();
    QCOMPARE(shown->parentWidget(), bottom);
    QCOMPARE(visible(), 0);
    QVERIFY(button("TUndo")->isEnabled());
    button("TUndo")->click();
    QCOMPARE(shown->parentWidget(), container);
    QCOMPARE(shown->property("tag").toInt(), 0);
    QCOMPARE(visible(), 1);
    QVERIFY(handlesRound(FWindow, shown));
    // Hiding was the one step so far, so the undo list is empty again and the step has gone over
    // to redo.
    QVERIFY(!button("TUndo")->isEnabled());
    QVERIFY(button("TRedo")->isEnabled());

    // The keys of both kinds of redo, and of undo, in the active host window.
    FHost->activateWindow();
    // Shortcuts are delivered to the active window only, so the keys below would be lost without
    // this wait.
    QVERIFY(QTest::qWaitForWindowActive(FHost.get()));
    QTest::keyClick(FWindow, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(shown->parentWidget(), bottom);
    QCOMPARE(visible(), 0);
    QTest::keyClick(FWindow, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(visible(), 1);
    QTest::keyClick(FWindow, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(visible(), 0);
    QCOMPARE(shown->parentWidget(), bottom);
    QVERIFY(handlesRound(FWindow, shown));

    auto* label = qobject_cast<QLabel*>(find(QStringLiteral("lblName")));
    // The size is noted because a new caption may resize the label; undoing has to restore both.
    const QSize oldSize = label->size();
    FResponder->handleNextDialog([](QDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("edt_caption"))->setText(QStringLiteral("新的客户名称"));
        dialog->findChild<QPushButton*>(QStringLiteral("BtOk"))->click();
    });
    TMouse::doubleClick(label);
    QCOMPARE(column(code, QStringLiteral("lblName"), QStringLiteral("Caption")).toString(), QStringLiteral("新的客户名称"));

    // Undone after a save, a step written at once writes the store back: the
    // session stays saved.
    button("TEndDs")->click();
    QVERIFY(!designing());
    button("TUndo")->click();
    QVERIFY(!designing());
    QCOMPARE(label->text(), QStringLiteral("旧名称"));
    QCOMPARE(label->size(), oldSize);
    QCOMPARE(column(code, QStringLiteral("lblName"), QStringLiteral("Caption")).toString(), QStringLiteral("旧名称"));
    QVERIFY(handlesRound(FWindow, label));
    // The steps are taken back newest first: the caption went with the click before, the hide goes
    // with this one. The save in between has not cleared the list.
    button("TUndo")->click();
    QCOMPARE(visible(), 1);
    button("TRedo")->click();
    button("TRedo")->click();
    QCOMPARE(visible(), 0);
    QCOMPARE(column(code, QStringLiteral("lblName"), QStringLiteral("Caption")).toString(), QStringLiteral("新的客户名称"));
    QVERIFY(FResponder->messages.isEmpty());

    // A new session starts with nothing to undo.
    button("TEndDs")->click();
    // Starting a session empties both lists, though there were steps to undo right before.
    button("TBegin")->click();
    QVERIFY(!button("TUndo")->isEnabled());
    QVERIFY(!button("TRedo")->isEnabled());
}

void TstDesignSession::deletionUndoneAfterASaveIsSavedNext()
{
    const QString code = QStringLiteral("SES_UNDO_DELETE");
    FStore->addControl(control(code, QStringLiteral("edtBack"), QStringLiteral("TEdit")));
    FStore->addControl(control(code, QStringLiteral("edtOther"), QStringLiteral("TEdit"),
                               {{QStringLiteral("controlTop"), 90}}));
    QVERIFY(open(code));
    button("TBegin")->click();
    QWidget* back = find(QStringLiteral("edtBack"));
    TMouse::drag(back, QPoint(0, 20));
    QTest::keyClick(FWindow, Qt::Key_Delete);
    QVERIFY(back->isHidden());
    // Deleted, the moved control is not saved.
    button("TEndDs")->click();
    // The drag had moved the control to 60. Being deleted at the time of the save, it was passed
    // by and the row kept 40.
    QCOMPARE(column(code, QStringLiteral("edtBack"), QStringLiteral("controlTop")).toInt(), 40);

    // Brought back, it is saved where it was moved to.
    button("TUndo")->click();
    QVERIFY(!back->isHidden());
    // The undo takes back the deletion and not the drag, so the control stands at 60 while the
    // store holds 40. That difference makes the session unsaved, and the next save writes 60.
    QVERIFY(designing());
    button("TEndDs")->click();
    QVERIFY(FResponder->messages.isEmpty());
    QCOMPARE(column(code, QStringLiteral("edtBack"), QStringLiteral("controlTop")).toInt(), 60);
}

void TstDesignSession::undoTakesBackWholeGestures()
{
    const QString code = QStringLiteral("SES_UNDO_GESTURES");
    FStore->addControl(control(code, QStringLiteral("edtA"), QStringLiteral("TEdit")));
    FStore->addControl(control(code, QStringLiteral("edtB"), QStringLiteral("TEdit"), {{QStringLiteral("controlTop"), 90}}));
    QVERIFY(open(code));
    FHost->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FHost.get()));
    button("TBegin")->click();
    QWidget* a = find(QStringLiteral("edtA"));
    QWidget* b = find(QStringLiteral("edtB"));
    const QRect placed = a->geometry();
    // Pins the default geometry that the numbers in this case are built on.
    QCOMPARE(placed, QRect(30, 40, 120, 24));
    // Clicks undo until the button goes off and returns how many steps that took.
    const auto undoAll = [this] {
        int steps = 0;
        for (; button("TUndo")->isEnabled(); ++steps)
            button("TUndo")->click();
        return steps;
    };

    // A drag of many moves is one step. The control moves under the cursor:
    // the cursor's way is told on the panel.
    QWidget* container = find(QStringLiteral("panel_container"));
    // Taken once, in the panel's coordinates, and not read again during the drag: the control's
    // centre moves along with it and would count the distance twice.
    const QPoint grip = a->geometry().center();
    QTest::mousePress(a, Qt::LeftButton, {}, a->rect().center());
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(container, grip + QPoint(6, 3) * step);
    // Four moves of 6,3 add up to 24,12, which takes the control from 30,40 to 54,52. A single
    // undo must take back all four.
    QTest::mouseRelease(container, Qt::LeftButton, {}, grip + QPoint(24, 12));
    QCOMPARE(a->pos(), QPoint(54, 52));
    button("TUndo")->click();
    QCOMPARE(a->geometry(), placed);
    QVERIFY(!button("TUndo")->isEnabled());
    QVERIFY(handlesRound(FWindow, a));
    button("TRedo")->click();
    QCOMPARE(a->pos(), QPoint(54, 52));

    // So is a resize through a grab handle; the handle only hands its mouse on.
    QWidget* corner = nullptr;
    // The handle wanted is the one that covers the control's lower right pixel, so that the drag
    // changes width and height but not the position.
    for (QWidget* handle : visibleHandles(FWindow))
        if (handle->geometry().contains(a->geometry().bottomRight()))
            corner = handle;
    QVERIFY(corner);
    QTest::mousePress(corner, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseMove(corner, QPoint(7, 4));
    QTest::mouseMove(corner, QPoint(12, 8));
    QTest::mouseRelease(corner, Qt::LeftButton, {}, QPoint(12, 8));
    // From the press at 2,2 to the last move at 12,8 is 10,6, so 120 by 24 grows to 130 by 30.
    QCOMPARE(a->geometry(), QRect(54, 52, 130, 30));
    QVERIFY(handlesRound(FWindow, a));
    button("TUndo")->click();
    QCOMPARE(a->geometry(), QRect(54, 52, 120, 24));

    // A burst of arrow keys, moving and sizing, is one step; a pause ends it.
    QTest::keyClick(FWindow, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(FWindow, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(FWindow, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(FWindow, Qt::Key_Right);
    // From 54,52: two Ctrl+Right give 56, one Ctrl+Down gives 53, and the plain Right widens 120
    // to 121.
    QCOMPARE(a->geometry(), QRect(56, 53, 121, 24));
    button("TUndo")->click();
    QCOMPARE(a->geometry(), QRect(54, 52, 120, 24));
    // Sends key presses with a time stamp of the test's choosing, so that a pause between keys
    // needs no real waiting. Ctrl is built in, so these keys move the control.
    const auto keyAt = [this](int key, quint64 time) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        press.setTimestamp(time);
        QApplication::sendEvent(FWindow, &press);
    };
    keyAt(Qt::Key_Left, 50000);
    keyAt(Qt::Key_Left, 50400);
    // The second key comes 400 ms after the first and joins its step; this one comes 1600 ms later
    // and starts a new step. The first undo therefore goes from 51 to 52 and the second straight
    // to 54.
    keyAt(Qt::Key_Left, 52000);
    QCOMPARE(a->pos(), QPoint(51, 52));
    button("TUndo")->click();
    QCOMPARE(a->pos(), QPoint(52, 52));
    button("TUndo")->click();
    QCOMPARE(a->pos(), QPoint(54, 52));

    // Deleted controls come back selected, and a save in between passes them by.
    QTest::mouseClick(b, Qt::LeftButton, Qt::ShiftModifier, b->rect().center());
    QTest::keyClick(FWindow, Qt::Key_Delete);
    QVERIFY(a->isHidden() && b->isHidden());
    QVERIFY(visibleHandles(FWindow).isEmpty());
    button("TEndDs")->click();
    // Still the value from the start: the control was dragged to 54 but is deleted at this save,
    // and nothing was saved before.
    QCOMPARE(column(code, QStringLiteral("edtA"), QStringLiteral("controlLeft")).toInt(), 30);
    QVERIFY(!designing());
    button("TUndo")->click();
    QVERIFY(designing());
    QVERIFY(a->isVisible() && b->isVisible());
    // With several selected, each control has four handles instead of eight, so two controls make
    // eight.
    QCOMPARE(visibleHandles(FWindow).size(), 8);
    button("TEndDs")->click();
    QCOMPARE(column(code, QStringLiteral("edtA"), QStringLiteral("controlLeft")).toInt(), 54);

    // Back to the start, every step taken back.
    QCOMPARE(undoAll(), 1);
    // The one step left was the first drag, redone early in the case. The resize, the key steps
    // and the deletion had been taken back on the way.
    QCOMPARE(a->geometry(), placed);
    QVERIFY(FResponder->messages.isEmpty());
}

void TstDesignSession::positionStripFollowsAndPlaces()
{
    const QString code = QStringLiteral("SES_STRIP");
    FStore->addControl(control(code, QStringLiteral("edtA"), QStringLiteral("TEdit")));
    FStore->addControl(control(code, QStringLiteral("edtB"), QStringLiteral("TEdit"), {{QStringLiteral("controlTop"), 90}}));
    QVERIFY(open(code));
    const QList<QSpinBox*> strip{FWindow->findChild<QSpinBox*>(QStringLiteral("spn_left")),
                                 FWindow->findChild<QSpinBox*>(QStringLiteral("spn_top")),
                                 FWindow->findChild<QSpinBox*>(QStringLiteral("spn_width")),
                                 FWindow->findChild<QSpinBox*>(QStringLiteral("spn_height"))};
    // Joins left, top, width and height into one string and puts a minus before a box that is
    // disabled. "-,-,-,-" thus means four boxes that are both disabled and empty. It reads the
    // text and not the value, because a value cannot be empty.
    const auto shown = [&strip] {
        QStringList texts;
        for (const QSpinBox* box : strip)
            texts << (box->isEnabled() ? box->text().trimmed() : QStringLiteral("-") + box->text().trimmed());
        return texts.join(u',');
    };
    QCOMPARE(shown(), QStringLiteral("-,-,-,-"));
    QWidget* a = find(QStringLiteral("edtA"));
    TMouse::click(a);
    // A click selects nothing before a session, so the strip stays empty.
    QCOMPARE(shown(), QStringLiteral("-,-,-,-"));

    button("TBegin")->click();
    QCOMPARE(shown(), QStringLiteral("-,-,-,-"));
    TMouse::click(a);
    QCOMPARE(shown(), QStringLiteral("30,40,120,24"));

    // Step by step along a drag, and through a handle.
    QWidget* container = find(QStringLiteral("panel_container"));
    const QPoint grip = a->geometry().center();
    QTest::mousePress(a, Qt::LeftButton, {}, a->rect().center());
    QTest::mouseMove(container, grip + QPoint(7, 3));
    QCOMPARE(shown(), QStringLiteral("37,43,120,24"));
    // Moves that come faster than anyone reads show a moment later, and the
    // release shows where the drag ended at once.
    QTest::mouseMove(container, grip + QPoint(-12, 5));
    // Polls until the text arrives, as this move may be shown late. The distance counts from the
    // press, not from the last move: 30 - 12 and 40 + 5.
    QTRY_COMPARE(shown(), QStringLiteral("18,45,120,24"));
    QTest::mouseMove(container, grip + QPoint(-10, 5));
    QTest::mouseMove(container, grip + QPoint(-9, 6));
    // No waiting here: the release has to bring the strip up to date by itself, at 30 - 9 and 40 +
    // 6.
    QTest::mouseRelease(container, Qt::LeftButton, {}, grip + QPoint(-9, 6));
    QCOMPARE(shown(), QStringLiteral("21,46,120,24"));
    button("TUndo")->click();
    QCOMPARE(shown(), QStringLiteral("30,40,120,24"));
    button("TRedo")->click();
    QCOMPARE(shown(), QStringLiteral("21,46,120,24"));
    QTest::mousePress(a, Qt::LeftButton, {}, a->rect().center());
    QTest::mouseMove(container, a->geometry().center() + QPoint(-3, -1));
    // The control has already moved when its centre is read here, so this point lies -6,-2 from
    // the press. The strip must still show 18,45: the last move decides the position and the
    // release adds nothing.
    QTest::mouseRelease(container, Qt::LeftButton, {}, a->geometry().center() + QPoint(-3, -1));
    QCOMPARE(shown(), QStringLiteral("18,45,120,24"));

    // A typed value moves the control, one step to undo.
    FHost->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FHost.get()));
    strip[2]->setFocus();
    strip[2]->selectAll();
    QTest::keyClicks(strip[2], QStringLiteral("75"));
    // Typing alone does not touch the control; the value is entered with Return or, as further
    // down, when another control is clicked.
    QCOMPARE(a->width(), 120);
    QTest::keyClick(strip[2], Qt::Key_Return);
    QCOMPARE(a->geometry(), QRect(18, 45, 75, 24));
    strip[0]->setFocus();
    strip[0]->selectAll();
    QTest::keyClicks(strip[0], QStringLiteral("-6"));
    // Clicking the next control enters the value for the one it was typed for.
    TMouse::click(find(QStringLiteral("edtB")));
    // A position left of the panel's edge is accepted. The value went to edtA although the click
    // was already selecting edtB, whose position the strip shows next.
    QCOMPARE(a->geometry(), QRect(-6, 45, 75, 24));
    QCOMPARE(shown(), QStringLiteral("30,90,120,24"));
    button("TUndo")->click();
    QCOMPARE(a->geometry(), QRect(18, 45, 75, 24));
    // The undo has also selected edtA again, as the strip shows its numbers and not those of edtB.
    QCOMPARE(shown(), QStringLiteral("18,45,75,24"));
    button("TUndo")->click();
    QCOMPARE(a->geometry(), QRect(18, 45, 120, 24));

    // Empty for several, and for the design panel.
    TMouse::click(find(QStringLiteral("edtB")), Qt::ShiftModifier);
    QCOMPARE(shown(), QStringLiteral("-,-,-,-"));
    clickEmptySpot(container);
    QCOMPARE(shown(), QStringLiteral("-,-,-,-"));
    QVERIFY(FResponder->messages.isEmpty());
}

void TstDesignSession::arrangeFromToolBarAndMenu()
{
    const QString code = QStringLiteral("SES_ARRANGE");
    FStore->addControl(control(code, QStringLiteral("edtA"), QStringLiteral("TEdit"),
                               {{QStringLiteral("controlLeft"), 40}, {QStringLiteral("controlWidth"), 100}}));
    FStore->addControl(control(code, QStringLiteral("edtB"), QStringLiteral("TEdit"),
                               {{QStringLiteral("controlLeft"), 70}, {QStringLiteral("controlTop"), 90},
                                {QStringLiteral("controlWidth"), 60}}));
    FStore->addControl(control(code, QStringLiteral("edtC"), QStringLiteral("TEdit"),
                               {{QStringLiteral("controlLeft"), 10}, {QStringLiteral("controlTop"), 200},
                                {QStringLiteral("controlWidth"), 80}}));
    QVERIFY(open(code));
    auto* bar = FWindow->findChild<QToolBar*>(QStringLiteral("ToolBarAlign"));
    // Gives the button that the tool bar made for an action. The action is looked up by name in
    // the window; the button has no name to go by.
    const auto tool = [this, bar](const char* name) {
        return bar->widgetForAction(FWindow->findChild<QAction*>(QLatin1String(name)));
    };
    QVERIFY(!tool("actAlignRights")->isEnabled());
    button("TBegin")->click();
    QWidget* a = find(QStringLiteral("edtA"));
    QWidget* b = find(QStringLiteral("edtB"));
    QWidget* c = find(QStringLiteral("edtC"));
    TMouse::click(a);
    QVERIFY(!tool("actAlignRights")->isEnabled());
    TMouse::click(b, Qt::ShiftModifier);
    QVERIFY(tool("actAlignRights")->isEnabled());
    // Aligning needs two selected controls, distributing three.
    QVERIFY(!tool("actDistributeVertically")->isEnabled());
    TMouse::click(c, Qt::ShiftModifier);
    QVERIFY(tool("actDistributeVertically")->isEnabled());

    // To the first selected; handles round the selection all along.
    qobject_cast<QToolButton*>(tool("actAlignRights"))->click();
    // The right edge of edtA, selected first, is 40 + 100 = 140. The others keep their widths and
    // move to end there: 140 - 60 = 80 and 140 - 80 = 60.
    QCOMPARE(a->geometry(), QRect(40, 40, 100, 24));
    QCOMPARE(b->geometry(), QRect(80, 90, 60, 24));
    QCOMPARE(c->geometry(), QRect(60, 200, 80, 24));
    // Four handles for each of the three selected controls.
    QCOMPARE(visibleHandles(FWindow).size(), 12);
    qobject_cast<QToolButton*>(tool("actDistributeVertically"))->click();
    // The outer two stay at 40 and 200. All three are equally high, so equal gaps put the middle
    // one halfway, at 120.
    QCOMPARE(b->y(), 120);

    // The context menu offers the same commands.
    TMouse::send(c, QEvent::MouseButtonPress, TMouse::centreOf(c), Qt::RightButton, Qt::RightButton);
    TMouse::send(c, QEvent::MouseButtonRelease, TMouse::centreOf(c), Qt::RightButton, Qt::NoButton);
    QMenu* menu = nullptr;
    // An open menu is a window of its own, so it is looked for among the top-level widgets and not
    // inside the designer.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<QMenu*>(top); shown && shown->isVisible())
            menu = shown;
    QVERIFY(menu);
    QAction* sameWidth = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("相同宽度"))
            sameWidth = action;
    QVERIFY(sameWidth);
    // The menu is closed first and the action triggered directly, so that no open popup takes the
    // mouse from the clicks that follow.
    menu->hide();
    sameWidth->trigger();
    QCOMPARE(b->geometry(), QRect(80, 120, 100, 24));
    QCOMPARE(c->geometry(), QRect(60, 200, 100, 24));

    // Each command is one step.
    button("TUndo")->click();
    // The steps go back in reverse: the width from 100 to 80, then the top of edtB from 120 to 90,
    // then the alignment.
    QCOMPARE(c->width(), 80);
    button("TUndo")->click();
    QCOMPARE(b->y(), 90);
    button("TUndo")->click();
    QCOMPARE(b->x(), 70);
    QCOMPARE(c->x(), 10);
    QVERIFY(!button("TUndo")->isEnabled());

    // Saved as plain pixels.
    button("TRedo")->click();
    button("TEndDs")->click();
    // One redo brings back the alignment alone, so the save writes the lefts of 60 and 80 from
    // that step.
    QCOMPARE(column(code, QStringLiteral("edtC"), QStringLiteral("controlLeft")).toInt(), 60);
    QCOMPARE(column(code, QStringLiteral("edtB"), QStringLiteral("controlLeft")).toInt(), 80);
    QVERIFY(FResponder->messages.isEmpty());
}

void TstDesignSession::stackingIsAStep_data()
{
    QTest::addColumn<QString>("command");
    // The clicked control is edtB, the middle one. It goes to the end of the list for the front
    // and to its start for the back, while the other two keep their order.
    QTest::addColumn<QStringList>("after"); // from the bottom up
    QTest::newRow("to the front") << QStringLiteral("Bring to &Front")
                                  << QStringList{QStringLiteral("edtA"), QStringLiteral("edtC"), QStringLiteral("edtB")};
    QTest::newRow("to the back") << QStringLiteral("Send to &Back")
                                 << QStringList{QStringLiteral("edtB"), QStringLiteral("edtA"), QStringLiteral("edtC")};
}

void TstDesignSession::stackingIsAStep()
{
    QFETCH(QString, command);
    QFETCH(QStringList, after);
    const QString code = QStringLiteral("SES_STACK_%1").arg(QTest::currentDataTag()).replace(u' ', u'_');
    const QStringList names{QStringLiteral("edtA"), QStringLiteral("edtB"), QStringLiteral("edtC")};
    // Each control is set 20 to the right of the last and 5 lower. At 120 by 24 they overlap, so
    // their stacking can be seen.
    for (qsizetype at = 0; at < names.size(); ++at)
        FStore->addControl(control(code, names.at(at), QStringLiteral("TEdit"),
                                   {{QStringLiteral("controlLeft"), 30 + 20 * at}, {QStringLiteral("controlTop"), 40 + 5 * at}}));
    QVERIFY(open(code));
    const QWidget* panel = find(QStringLiteral("panel_container"));
    // Qt keeps a parent's children in stacking order, the topmost last, and raising or lowering a
    // widget moves it within that list. The names filter out the handles and whatever else lies in
    // the panel.
    const auto stacking = [panel, &names] {
        QStringList bottomUp;
        for (const QObject* child : panel->children())
            if (names.contains(child->objectName()))
                bottomUp << child->objectName();
        return bottomUp;
    };
    button("TBegin")->click();
    QWidget* b = find(QStringLiteral("edtB"));
    TMouse::click(b);
    TMouse::send(b, QEvent::MouseButtonPress, TMouse::centreOf(b), Qt::RightButton, Qt::RightButton);
    TMouse::send(b, QEvent::MouseButtonRelease, TMouse::centreOf(b), Qt::RightButton, Qt::NoButton);
    QMenu* menu = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<QMenu*>(top); shown && shown->isVisible())
            menu = shown;
    QVERIFY(menu);
    QAction* restack = nullptr;
    // These commands sit one level down, in a submenu, so the actions of each submenu are
    // searched. The text is compared as it stands, with its ampersand.
    for (const QAction* item : menu->actions())
        if (item->menu())
            for (QAction* sub : item->menu()->actions())
                if (sub->text() == command)
                    restack = sub;
    QVERIFY(restack);
    menu->hide();

    restack->trigger();
    QCOMPARE(stacking(), after);
    button("TUndo")->click();
    // The undo must put edtB back between the other two, not just at one end.
    QCOMPARE(stacking(), names);
    QVERIFY(!button("TUndo")->isEnabled());
    button("TRedo")->click();
    QCOMPARE(stacking(), after);
}

void TstDesignSession::snapToGridIsRemembered()
{
    const QString code = QStringLiteral("SES_GRID");
    FStore->addControl(control(code, QStringLiteral("edtA"), QStringLiteral("TEdit")));
    QVERIFY(open(code));
    auto* bar = FWindow->findChild<QToolBar*>(QStringLiteral("ToolBarAlign"));
    auto* snap = FWindow->findChild<QAction*>(QStringLiteral("actSnapToGrid"));
    auto* step = FWindow->findChild<QSpinBox*>(QStringLiteral("spn_gridStep"));
    QVERIFY(!snap->isChecked());
    // Snapping is switched on before a session begins: the grid does not depend on one.
    qobject_cast<QToolButton*>(bar->widgetForAction(snap))->click();
    QVERIFY(snap->isChecked());
    step->setFocus();
    step->selectAll();
    QTest::keyClicks(step, QStringLiteral("25"));
    QTest::keyClick(step, Qt::Key_Return);

    button("TBegin")->click();
    QWidget* a = find(QStringLiteral("edtA"));
    TMouse::drag(a, QPoint(14, 3));
    // The drag would end at 44,43. On a grid of 25 the nearest lines are 50 and 50.
    QCOMPARE(a->pos(), QPoint(50, 50));
    // Alt held, the control goes where the cursor takes it.
    const QPoint start = TMouse::centreOf(a);
    // Sent event by event because each of the three has to carry the Alt modifier. The distance of
    // 7,3 is then taken as it is, from 50,50 to 57,53.
    TMouse::send(a, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, Qt::AltModifier);
    TMouse::send(a, QEvent::MouseMove, start + QPoint(7, 3), Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
    TMouse::send(a, QEvent::MouseButtonRelease, start + QPoint(7, 3), Qt::LeftButton, Qt::NoButton, Qt::AltModifier);
    QCOMPARE(a->pos(), QPoint(57, 53));
    button("TEndDs")->click();
    QCOMPARE(column(code, QStringLiteral("edtA"), QStringLiteral("controlLeft")).toInt(), 57);
    closeAndWait();

    QVERIFY(open(code));
    // The earlier action was deleted with its window, so it has to be looked up again in the new
    // one.
    snap = FWindow->findChild<QAction*>(QStringLiteral("actSnapToGrid"));
    QVERIFY(snap->isChecked());
    QCOMPARE(FWindow->findChild<QSpinBox*>(QStringLiteral("spn_gridStep"))->value(), 25);
    // Switches snapping off outside a session and lets the next window show that this is
    // remembered too. It also leaves the cases that run later without a grid.
    snap->trigger();
    closeAndWait();
    QVERIFY(open(code));
    QVERIFY(!FWindow->findChild<QAction*>(QStringLiteral("actSnapToGrid"))->isChecked());
}

void TstDesignSession::wheelScrollsTheDesignArea()
{
    const QString code = QStringLiteral("SES_WHEEL");
    // The header row is written directly, with a panel of 3000 pixels, so that the pane has
    // something to scroll.
    FStore->insert(QStringLiteral("SD_FormControl_Design"),
                   {{QStringLiteral("designCode"), code}, {QStringLiteral("ParentHeight"), 3000}});
    FStore->addControl(control(code, QStringLiteral("spnCount"), QStringLiteral("TcxSpinEdit")));
    QVERIFY(open(code));
    auto* pane = FWindow->findChild<QScrollArea*>(QStringLiteral("scr_design"));
    QCoreApplication::sendPostedEvents();
    QVERIFY(pane->verticalScrollBar()->maximum() > 0);
    // The surrogate is a real spin box, which would by itself step its value when the wheel turns
    // over it.
    auto* spin = FWindow->findChild<QSpinBox*>(QStringLiteral("spnCount"));
    const int value = spin->value();
    button("TBegin")->click();

    // Over a control and over the panel itself, the wheel scrolls the pane
    // and changes no value.
    const auto wheel = [](QWidget* over, QPoint global) {
        // An angle of -120 is one notch of an ordinary wheel, turned towards the user, which
        // scrolls down.
        QWheelEvent event(over->mapFromGlobal(global), global, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &event);
    };
    wheel(spin, TMouse::centreOf(spin));
    const int scrolled = pane->verticalScrollBar()->value();
    QVERIFY(scrolled > 0);
    QCOMPARE(spin->value(), value);
    QWidget* container = find(QStringLiteral("panel_container"));
    // The panel has moved up by the scrolled distance, so adding that to 100 gives a point 100
    // pixels below the top of what is in view.
    wheel(container, container->mapToGlobal(QPoint(400, scrolled + 100)));
    QVERIFY(pane->verticalScrollBar()->value() > scrolled);
}

void TstDesignSession::tabKeepsTheKeyboardOnTheSurface()
{
    const QString code = QStringLiteral("SES_TAB");
    FStore->addControl(control(code, QStringLiteral("edtA"), QStringLiteral("TEdit")));
    QVERIFY(open(code));
    FHost->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FHost.get()));
    button("TBegin")->click();
    QWidget* a = find(QStringLiteral("edtA"));
    TMouse::click(a);
    // A click on a control leaves the keyboard with the designer window and not with the control,
    // which is what lets the designer receive its keys.
    QCOMPARE(QApplication::focusWidget(), FWindow.data());
    // Each key goes to whatever has the focus at that moment. Had Tab moved it on, the following
    // keys would land elsewhere and the checks on the control would fail as well.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), FWindow.data());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ControlModifier);
    // One pixel to the right of 30: the control is still selected after Tab and Backtab.
    QCOMPARE(a->x(), 31);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QVERIFY(a->isHidden());
}

// Supplies main() with the application object and runs the private slots in the order they are
// declared. The moc file is included because the class with Q_OBJECT is declared in a source file
// and not in a header.
QTEST_MAIN(TstDesignSession)
#include "tst_designsession.moc"
