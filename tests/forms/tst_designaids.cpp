// What the layout designer offers beyond moving controls: tab order mode
// saved and opened again, reset to the defaults the host registered (through
// the host side's own registration), the marks of controls that may not be
// hidden and the list of the hidden ones, each change a step to undo.
#include "TDesignWindowFixture.h"
#include "TModalResponder.h"
#include "TMouse.h"
#include "TTestStore.h"

#include "forms/formdesigner/THiddenControlsList.h"
#include "forms/formdesigner/TRequiredMarkers.h"
#include "forms/formdesigner/TSurrogateControls.h"
#include "forms/formdesigner/TTabOrderBadges.h"
#include "forms/formdesigner/TfrmDesignForm.h"
#include "session/Session.h"
#include "vellmark/Runtime.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

namespace {

// Goes into the row that control() builds and into openWindow(), so a window opened under this
// code finds the controls a test has stored.
const QString DesignCode = QStringLiteral("FRM_AIDS");

// One stored control as a row for FStore->addControl(). What a test passes in more is set over the
// fixture's row; a column left out keeps the fixture's value, as the top of 40 that edtName still
// has after giving just its left.
QVariantMap control(const QString& name, const QString& cls, const QVariantMap& more = {})
{
    return TTestStore::controlRow(DesignCode, name, cls, more);
}

// A click where the control is, given to whatever lies there: the control,
// or the tab order badges over it.
void clickOn(QWidget* receiver, const QWidget* control)
{
    // The point is taken in screen coordinates, because the receiver may be the overlay and not
    // the control: the same spot has to be hit whichever widget gets the event.
    const QPoint at = control->mapToGlobal(control->rect().center());
    TMouse::send(receiver, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    // The buttons still held are none at the release, as Qt reports them after the button went up.
    TMouse::send(receiver, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    // What the click posted is delivered before the caller compares anything.
    QCoreApplication::sendPostedEvents();
}

// The colour on screen at a point of a widget: what the window last painted,
// repaints of parts of it included.
QColor shownAt(const QWidget* widget, QPoint at)
{
    // Pending update requests are delivered first, so that the paint they ask for is in the
    // picture. A repaint nobody asked for stays missing, which is what the test wants to see;
    // QWidget::grab() would render the widget afresh and hide it.
    QCoreApplication::sendPostedEvents();
    const QWidget* window = widget->window();
    const QImage screen = window->screen()->grabWindow(window->winId()).toImage();
    // The grabbed image counts device pixels and the mapped point logical ones. At a ratio of 2
    // the window's point (10, 5) is read at pixel (20, 10).
    return screen.pixelColor(window->mapFromGlobal(widget->mapToGlobal(at)) * screen.devicePixelRatio());
}

// Limits instead of an exact colour, so a slightly different shade still counts. No colour passes
// both this and isBlue(): red needs blue below 90, blue needs it above 150.
bool isRed(const QColor& colour)
{
    return colour.red() > 150 && colour.green() < 90 && colour.blue() < 90;
}

bool isBlue(const QColor& colour)
{
    return colour.blue() > 150 && colour.red() < 90;
}

// Keeps the order of the list, so comparing the result checks the order as well as the members.
QStringList names(const QList<QWidget*>& widgets)
{
    QStringList result;
    for (const QWidget* widget : widgets)
        result << widget->objectName();
    return result;
}

} // namespace

// Every test follows one path: rows go into the fixture's store, openWindow() builds the designer
// from them, startSession() enables the editing commands, and the test then works through buttons,
// actions and clicks found by object name. Results are read from the surrogate widgets and from
// the store, so a change that reaches just one of the two is noticed. Rows must be in the store
// before the window opens, since it loads them then.
class TstDesignAids : public QObject, private TDesignWindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tabOrderModeSavedAndReopened();
    void resetToTheRegisteredDefaults();
    void resetUnavailableSaysWhy_data();
    void resetUnavailableSaysWhy();
    void requiredControlsAreMarked();
    void marksAreRepaintedWhereTheyChange();
    void hiddenListShowsAControlAgain();

private:
    void startSession();
    // Searches the whole tree below the window by object name and type. A missing child gives
    // null, which tests use to prove that marks or badges are absent; the window must be open.
    template<typename T = QWidget>
    T* find(const QString& name) const
    {
        return FWindow->findChild<T*>(name);
    }
    QAction* action(const char* name) const { return find<QAction>(QLatin1String(name)); }
    // The names of the windowed surrogates in the order Tab goes through them.
    QStringList tabOrder() const;
    // Usable while tab order mode is on, since the badges are read from the overlay that exists in
    // that mode.
    QStringList badgeTexts() const;
};

// Qt Test runs this before each test and each data row; if the store does not open, the test
// function is skipped.
void TstDesignAids::init()
{
    QVERIFY(openStore());
}

// Runs after a failed test too. The store and window are closed first, so a top level widget still
// found afterwards is one that a test or the designer left behind, and it would disturb the next
// test.
void TstDesignAids::cleanup()
{
    closeStore();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TstDesignAids::startSession()
{
    // The click goes through the button as a user's would, so a disabled button would leave the
    // session unstarted.
    find<QToolButton>(QStringLiteral("TBegin"))->click();
}

QStringList TstDesignAids::tabOrder() const
{
    // A surrogate without the tab order property takes no part in the order. That is how the label
    // drops out, although it is among the surrogates.
    QList<QWidget*> chained;
    for (QWidget* widget : FWindow->surrogates())
        if (widget->property(TSurrogate::TabOrderProperty).isValid())
            chained << widget;
    // Compared as integers, so position 10 comes after 9 and not after 1.
    std::sort(chained.begin(), chained.end(), [](const QWidget* a, const QWidget* b) {
        return a->property(TSurrogate::TabOrderProperty).toInt() < b->property(TSurrogate::TabOrderProperty).toInt();
    });
    return names(chained);
}

QStringList TstDesignAids::badgeTexts() const
{
    // One text per badge in the overlay's own order: number, name and a sign for its kind. Number
    // 3 on spnCount of kind Fixed gives "3:spnCount-", a control numbered by a click ends in "*",
    // and the remaining kind has no sign.
    QStringList texts;
    for (const TTabOrderBadges::TBadge& badge : find<TTabOrderBadges>(QStringLiteral("tab_order_badges"))->badges())
        texts << QStringLiteral("%1:%2%3")
                     .arg(badge.number)
                     .arg(badge.control->objectName())
                     .arg(badge.kind == TTabOrderBadges::TKind::Numbered ? QStringLiteral("*")
                          : badge.kind == TTabOrderBadges::TKind::Fixed  ? QStringLiteral("-")
                                                                         : QString());
    return texts;
}

// Takes one order through the whole circle: loaded, changed by clicks, undone and redone, saved,
// and loaded again by a second window.
void TstDesignAids::tabOrderModeSavedAndReopened()
{
    // As the host registered them: Tab goes down the window, each control at
    // its stored position. The designer does not set the spin editor's tab
    // order: it keeps its position. The label is not reached by Tab.
    const auto edit = [](const char* name, int left, int tabOrder) {
        // The edits stay in one row at the stored top and differ by their left. They and the label
        // stand 150 pixels apart, so a click in the middle of one control does not touch its
        // neighbour.
        return control(QLatin1String(name), QStringLiteral("TEdit"),
                       {{QStringLiteral("controlLeft"), left}, {QStringLiteral("tabOrder"), tabOrder}});
    };
    FStore->addControl(edit("edtCode", 10, 0));
    FStore->addControl(control(QStringLiteral("lblName"), QStringLiteral("TLabel"),
                               {{QStringLiteral("controlLeft"), 160}, {QStringLiteral("tabOrder"), -1}}));
    FStore->addControl(edit("edtName", 310, 1));
    // Stored with the same number 2 as edtPrice. The loaded order expected below puts the spin
    // editor third and edtPrice fourth.
    FStore->addControl(control(QStringLiteral("spnCount"), QStringLiteral("TcxSpinEdit"),
                               {{QStringLiteral("controlTop"), 100}, {QStringLiteral("tabOrder"), 2}}));
    FStore->addControl(edit("edtPrice", 460, 2));
    FStore->addControl(edit("edtNote", 610, 3));
    openWindow(DesignCode);
    const QStringList loaded{"edtCode", "edtName", "spnCount", "edtPrice", "edtNote"};
    QCOMPARE(tabOrder(), loaded);
    // Tab order mode needs a session, so its action is disabled until one is started.
    QVERIFY(!action("actTabOrder")->isEnabled());

    startSession();
    find<QToolButton>(QStringLiteral("TTabOrder"))->click();
    // The overlay is looked up after the button was pressed, because the mode creates it.
    auto* badges = find<TTabOrderBadges>(QStringLiteral("tab_order_badges"));
    QVERIFY(badges);
    QCOMPARE(badgeTexts(), (QStringList{"1:edtCode", "2:edtName", "3:spnCount-", "4:edtPrice", "5:edtNote"}));

    // Clicks number the controls in turn; the others keep their order after them.
    clickOn(badges, find(QStringLiteral("edtNote")));
    // The overlay gets the click, as it lies over the controls while the mode is on; it has to
    // find out itself which control is below the point.
    clickOn(badges, find(QStringLiteral("edtName")));
    // What keeps its place, or is no control of the tab order, takes no number.
    clickOn(badges, find(QStringLiteral("spnCount")));
    clickOn(badges, find(QStringLiteral("lblName")));
    // edtNote and edtName take places 1 and 2 by their clicks, spnCount stays third, and edtCode
    // and edtPrice fill places 4 and 5 in the order they had before.
    const QStringList numbered{"edtNote", "edtName", "spnCount", "edtCode", "edtPrice"};
    QCOMPARE(tabOrder(), numbered);
    QCOMPARE(badgeTexts(), (QStringList{"1:edtNote*", "2:edtName*", "3:spnCount-", "4:edtCode", "5:edtPrice"}));
    // Nothing was selected or moved meanwhile.
    QCOMPARE(find(QStringLiteral("edtName"))->pos(), QPoint(310, 40));

    // Each click is a step.
    action("actUndo")->trigger();
    // One undo takes back the click on edtName, so the two clicks without effect made no step of
    // their own. With edtNote still first and spnCount fixed third, the others fall back to
    // edtCode, edtName, edtPrice on places 2, 4 and 5.
    QCOMPARE(tabOrder(), (QStringList{"edtNote", "edtCode", "spnCount", "edtName", "edtPrice"}));
    QCOMPARE(badgeTexts().first(2), (QStringList{"1:edtNote*", "2:edtCode"}));
    action("actRedo")->trigger();
    QCOMPARE(tabOrder(), numbered);

    // The same button leaves the mode, and the overlay has to be gone without waiting for events.
    find<QToolButton>(QStringLiteral("TTabOrder"))->click();
    QVERIFY(!find<TTabOrderBadges>(QStringLiteral("tab_order_badges")));
    // Ending the session saves the layout; a save that failed would have left a message.
    find<QToolButton>(QStringLiteral("TEndDs"))->click();
    QVERIFY(FResponder->messages.isEmpty());
    // Each numbered control is saved at its position; the label and the spin
    // editor keep the tab order they had.
    const auto storedTabOrder = [this](const char* name) {
        // The control's name is enough to pick the row, because this store holds one window.
        return FStore
            ->scalar(QStringLiteral("select tabOrder from SD_FormControl_Design_sub where controlName = ?"),
                     {QLatin1String(name)})
            .toInt();
    };
    QCOMPARE(storedTabOrder("lblName"), -1);
    // Stored numbers start at 0 while badges start at 1. The spin editor's unchanged 2 therefore
    // is its third place, and edtCode with badge 4 is stored as 3.
    QCOMPARE(storedTabOrder("spnCount"), 2);
    QCOMPARE(storedTabOrder("edtNote"), 0);
    QCOMPARE(storedTabOrder("edtName"), 1);
    QCOMPARE(storedTabOrder("edtCode"), 3);
    QCOMPARE(storedTabOrder("edtPrice"), 4);

    // The first window is destroyed before the second opens, so the order can come from nowhere
    // but the store.
    FWindow.reset();
    openWindow(DesignCode);
    QCOMPARE(tabOrder(), numbered);
}

// Sets three states against each other: the defaults taken from a live form, the layout users
// stored later, and what the session shows after a reset. The defaults are hidden for chk_Closed
// and edt_Must, and just the first of them may really be hidden again.
void TstDesignAids::resetToTheRegisteredDefaults()
{
    // The host's window as its program codes it, registered by the host side.
    QWidget form;
    form.resize(600, 400);
    // The form is the parent and owner of these widgets; it lives on the stack and deletes them
    // when the test returns.
    auto* code = new QLineEdit(&form);
    code->setObjectName(QStringLiteral("edt_Code"));
    code->setGeometry(10, 10, 120, 22);
    auto* label = new QLabel(QStringLiteral("编号："), &form);
    label->setObjectName(QStringLiteral("lbl_Code"));
    label->setGeometry(140, 12, 60, 16);
    auto* closed = new QCheckBox(QStringLiteral("已结"), &form);
    closed->setObjectName(QStringLiteral("chk_Closed"));
    closed->setGeometry(10, 40, 80, 20);
    closed->setHidden(true);
    auto* must = new QLineEdit(&form);
    must->setObjectName(QStringLiteral("edt_Must"));
    must->setGeometry(10, 70, 120, 22);
    must->setHidden(true);
    // Registration gets the connection string and not the test's store object, so the defaults
    // travel the way a host program sends them. It must come before the updates below, which
    // change rows it has created.
    const vellmark::RuntimeReport registered = vellmark::registerForm(&form, DesignCode, FStore->connectionString());
    // A failed registration ends the test here with the library's own error text.
    QVERIFY2(registered.ok, qPrintable(registered.error));

    // What users made of it since.
    const QString update = QStringLiteral("update SD_FormControl_Design_sub set %1 where designCode = ? and controlName = ?");
    FStore->exec(update.arg(QStringLiteral("controlLeft = 200, controlTop = 100, controlWidth = 150")),
                 {DesignCode, QStringLiteral("edt_Code")});
    FStore->exec(update.arg(QStringLiteral("Visible = 0, Caption = '代码：'")), {DesignCode, QStringLiteral("lbl_Code")});
    FStore->exec(update.arg(QStringLiteral("Visible = 1, controlTop = 140")), {DesignCode, QStringLiteral("chk_Closed")});
    // Being required contradicts the registered default of hidden, which sets up the exception
    // checked after the window's reset.
    FStore->exec(update.arg(QStringLiteral("Visible = 1, isMust = 1")), {DesignCode, QStringLiteral("edt_Must")});

    openWindow(DesignCode);
    startSession();
    QWidget* edit = find(QStringLiteral("edt_Code"));
    auto* caption = find<QLabel>(QStringLiteral("lbl_Code"));
    QWidget* check = find(QStringLiteral("chk_Closed"));
    QWidget* required = find(QStringLiteral("edt_Must"));
    QAction* resetControls = action("actResetControls");
    QAction* resetWindow = action("actResetWindow");
    // Resetting controls needs a selection and resetting the window does not, so right after the
    // start one action is disabled and the other enabled.
    QVERIFY(!resetControls->isEnabled());
    QCOMPARE(resetControls->toolTip(), QStringLiteral("请先选择要恢复默认的控件"));
    QVERIFY(resetWindow->isEnabled());

    // Outside tab order mode the surrogate takes the click itself and becomes the selection.
    clickOn(edit, edit);
    QVERIFY(resetControls->isEnabled());
    find<QToolButton>(QStringLiteral("TResetCtrl"))->click();
    QCOMPARE(edit->geometry(), QRect(10, 10, 120, 22));
    // The label was not selected, so it keeps the users' caption.
    QCOMPARE(caption->text(), QStringLiteral("代码："));
    action("actUndo")->trigger();
    // Position and width return to the users' values. The height is 22 on both sides, as the
    // update left it alone.
    QCOMPARE(edit->geometry(), QRect(200, 100, 150, 22));
    action("actRedo")->trigger();
    QCOMPARE(edit->geometry(), QRect(10, 10, 120, 22));

    // The whole window in one step: the label shown with its caption, the check
    // box hidden again; a required control stays shown.
    find<QToolButton>(QStringLiteral("TResetAll"))->click();
    // The designer shows a hidden control on its lower panel, so being hidden is told by the panel
    // it lies on and not by isVisible().
    const auto hidden = [](const QWidget* control) { return TSurrogate::onLowerPanel(control); };
    QVERIFY(!hidden(caption));
    QCOMPARE(caption->text(), QStringLiteral("编号："));
    QCOMPARE(caption->pos(), QPoint(140, 12));
    QVERIFY(hidden(check));
    QCOMPARE(check->pos(), QPoint(10, 40));
    QVERIFY(!hidden(required));
    action("actUndo")->trigger();
    QVERIFY(hidden(caption));
    QCOMPARE(caption->text(), QStringLiteral("代码："));
    QVERIFY(!hidden(check));
    // The undo took back the window's reset alone: the edit keeps the geometry from its own
    // earlier reset, which is a separate step.
    QCOMPARE(edit->geometry(), QRect(10, 10, 120, 22));
    // Done again so that the reset layout, and not the users' one, is what the end of the session
    // saves.
    action("actRedo")->trigger();

    // Saved like any change of the layout.
    find<QToolButton>(QStringLiteral("TEndDs"))->click();
    QVERIFY(FResponder->messages.isEmpty());
    // Gives the columns in the order of the select, so index 3 is Visible and index 4 is Caption.
    const auto row = [this](const char* name) {
        return FStore->rows(QStringLiteral("select controlLeft, controlTop, controlWidth, Visible, Caption "
                                           "from SD_FormControl_Design_sub where designCode = ? and controlName = ?"),
                            {DesignCode, QLatin1String(name)})
            .value(0);
    };
    QCOMPARE(row("edt_Code").first(3), (QVariantList{10, 10, 120}));
    QCOMPARE(row("lbl_Code").at(3).toInt(), 1);
    QCOMPARE(row("lbl_Code").at(4).toString(), QStringLiteral("编号："));
    QCOMPARE(row("chk_Closed").at(3).toInt(), 0);
    // The default hides this control, yet it is stored as shown because it is required.
    QCOMPARE(row("edt_Must").at(3).toInt(), 1);
}

// The column store holds a statement that brings the store into the state wanted; an empty one
// leaves it as created.
void TstDesignAids::resetUnavailableSaysWhy_data()
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<QString>("why");
    QTest::newRow("window never registered")
        << QString() << QStringLiteral("宿主程序没有登记此窗口的默认布局，无法恢复默认");
    QTest::newRow("store made before the table of defaults")
        << QStringLiteral("drop table SD_FormControl_Default")
        << QStringLiteral("设计库中没有默认布局表 SD_FormControl_Default，无法恢复默认");
}

void TstDesignAids::resetUnavailableSaysWhy()
{
    QFETCH(QString, store);
    QFETCH(QString, why);
    // Runs before the window opens, so the window meets the store in that state from the start.
    if (!store.isEmpty())
        FStore->exec(store);
    FStore->addControl(control(QStringLiteral("edtCode"), QStringLiteral("TEdit")));
    openWindow(DesignCode);
    // Without a session that reason comes first, even where no defaults exist.
    QCOMPARE(action("actResetWindow")->toolTip(), QStringLiteral("开始设计后才能恢复默认"));
    startSession();
    // With a control selected, a missing selection can no longer be why actResetControls is
    // disabled, so both actions have to give the reason that lies in the store.
    clickOn(find(QStringLiteral("edtCode")), find(QStringLiteral("edtCode")));
    for (const char* name : {"actResetWindow", "actResetControls"}) {
        QVERIFY(!action(name)->isEnabled());
        QCOMPARE(action(name)->toolTip(), why);
    }
}

// Covers each way a control becomes one that may not be hidden: a blue or red label, a label with
// a star in its caption, and isMust in the row.
void TstDesignAids::requiredControlsAreMarked()
{
    const QString label = QStringLiteral("TLabel");
    // The colour number has blue in its high byte and red in its low one, so 0xFF0000 is blue and
    // 0x0000FF is red.
    FStore->addControl(control(QStringLiteral("lblBlue"), label, {{QStringLiteral("fontcolor"), 0xFF0000}}));
    FStore->addControl(control(QStringLiteral("lblStar"), label, {{QStringLiteral("Caption"), QStringLiteral("*客户")}}));
    FStore->addControl(control(QStringLiteral("lblRed"), label, {{QStringLiteral("fontcolor"), 0x0000FF}}));
    FStore->addControl(control(QStringLiteral("lblPlain"), label, {{QStringLiteral("Caption"), QStringLiteral("备注")}}));
    FStore->addControl(control(QStringLiteral("edtMust"), QStringLiteral("TEdit"), {{QStringLiteral("isMust"), 1}}));
    FStore->addControl(control(QStringLiteral("edtFree"), QStringLiteral("TEdit"), {{QStringLiteral("isMust"), 0}}));
    // A required control that is hidden all the same must be listed too, and its mark belongs on
    // the lower panel.
    FStore->addControl(control(QStringLiteral("edtHiddenMust"), QStringLiteral("TEdit"),
                               {{QStringLiteral("isMust"), 1}, {QStringLiteral("Visible"), 0}}));
    openWindow(DesignCode);
    // Marks belong to a session.
    QVERIFY(!find<TRequiredMarkers>(QStringLiteral("mrk_required_panel_container")));
    startSession();
    // Expected in the order the rows were added, without lblPlain and edtFree.
    const QStringList required{"lblBlue", "lblStar", "lblRed", "edtMust", "edtHiddenMust"};
    // Each panel has its own set of marks over the same full list of controls. What differs is
    // which marks are shown: edtHiddenMust has one in both sets, visible just in that of
    // panel_bottom.
    for (const QString& panel : {QStringLiteral("panel_container"), QStringLiteral("panel_bottom")}) {
        auto* marks = find<TRequiredMarkers>(QStringLiteral("mrk_required_") + panel);
        QVERIFY(marks);
        QCOMPARE(names(marks->controls()), required);
        // At the top right corner of each control shown on this panel, above
        // the panel and no control of it.
        QWidget* onPanel = find(panel);
        for (QWidget* control : marks->controls()) {
            QWidget* mark = marks->markOf(control);
            QCOMPARE(mark->isVisibleTo(onPanel->parentWidget()), control->parentWidget() == onPanel);
            // The mark is a sibling of the panel and not its child, so the corner of the control
            // has to be mapped to the panel's parent before the two are compared.
            QCOMPARE(mark->parentWidget(), onPanel->parentWidget());
            QCOMPARE(mark->geometry().topRight(), onPanel->mapToParent(control->geometry().topRight()));
            const QObjectList& siblings = onPanel->parentWidget()->children();
            // Among siblings Qt stacks later children above earlier ones, so a higher index means
            // the mark lies over the panel.
            QVERIFY(siblings.indexOf(mark) > siblings.indexOf(onPanel));
        }
    }
    // A mark follows its control.
    auto* marks = find<TRequiredMarkers>(QStringLiteral("mrk_required_panel_container"));
    QWidget* must = find(QStringLiteral("edtMust"));
    // Moved directly, without a command of the session, and compared without handling events: the
    // mark has to follow the widget's own move at once.
    must->move(must->pos() + QPoint(7, 5));
    QCOMPARE(marks->markOf(must)->geometry().topRight(),
             find(QStringLiteral("panel_container"))->mapToParent(must->geometry().topRight()));
}

// Reads colours from the screen, because correct geometry does not prove that the old and new
// places were painted again.
void TstDesignAids::marksAreRepaintedWhereTheyChange()
{
    FStore->addControl(control(QStringLiteral("edtMust"), QStringLiteral("TEdit"),
                               {{QStringLiteral("isMust"), 1}, {QStringLiteral("tabOrder"), 0}}));
    FStore->addControl(control(QStringLiteral("edtFree"), QStringLiteral("TEdit"),
                               {{QStringLiteral("controlTop"), 100}, {QStringLiteral("tabOrder"), 1}}));
    openWindow(DesignCode);
    // The window must really be on screen before its pixels can be grabbed.
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
    startSession();
    QWidget* must = find(QStringLiteral("edtMust"));
    // Relative to the control, just inside its top right corner where the mark lies; at a width of
    // 120 this is (118, 1).
    const QPoint markInside(must->width() - 2, 1);
    // The first paint of the session.
    QTRY_VERIFY(isRed(shownAt(must, markInside)));

    // The mark goes along and leaves nothing behind.
    must->move(must->pos() + QPoint(40, 30));
    QVERIFY(isRed(shownAt(must, markInside)));
    // Taking off the distance moved gives the place where the mark was before: the control's
    // origin went 40 right and 30 down.
    QVERIFY(!isRed(shownAt(must, markInside - QPoint(40, 30))));

    // A badge changes colour where it stands when its control is numbered,
    // and goes along with its control.
    find<QToolButton>(QStringLiteral("TTabOrder"))->click();
    auto* badges = find<TTabOrderBadges>(QStringLiteral("tab_order_badges"));
    QWidget* free = find(QStringLiteral("edtFree"));
    // Left of the control's own edge, where the badge sticks out, so the colour cannot come from
    // the control.
    const QPoint badgeInside(-3, 0);
    QVERIFY(isBlue(shownAt(free, badgeInside)));
    clickOn(badges, free);
    QVERIFY(isRed(shownAt(free, badgeInside)));
    free->move(free->pos() + QPoint(50, 0));
    QVERIFY(isRed(shownAt(free, badgeInside)));
    // The badge's former place must have neither badge colour, whichever of the two it was last
    // painted in.
    const QColor left = shownAt(free, badgeInside - QPoint(50, 0));
    QVERIFY(!isRed(left) && !isBlue(left));
}

// Follows edtArea to the design panel and back, comparing the list, the panel it lies on and its
// stored Visible at each stage.
void TstDesignAids::hiddenListShowsAControlAgain()
{
    FStore->addControl(control(QStringLiteral("chkClosed"), QStringLiteral("TCheckBox"),
                               {{QStringLiteral("Visible"), 0}, {QStringLiteral("Caption"), QStringLiteral("已结")}}));
    FStore->addControl(control(QStringLiteral("edtArea"), QStringLiteral("TEdit"), {{QStringLiteral("Visible"), 0}}));
    FStore->addControl(control(QStringLiteral("edtShown"), QStringLiteral("TEdit")));
    openWindow(DesignCode);
    // The list is brought up to date by posted events, so they are delivered before each look at
    // its contents.
    QCoreApplication::sendPostedEvents();
    auto* hiddenList = find<THiddenControlsList>(QStringLiteral("lst_hiddenControls"));
    QTreeWidget* list = hiddenList->list();
    // edtShown is not listed, as it is not hidden.
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("已结"));
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("chkClosed"));
    QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("edtArea"));

    // Outside a session the list only finds the control.
    emit list->itemActivated(list->topLevelItem(1), 0);
    // The control stays where it was, since showing it would be a change of the layout.
    QVERIFY(TSurrogate::onLowerPanel(find(QStringLiteral("edtArea"))));

    startSession();
    // The attempt outside the session left the list as it was, so item 1 still is edtArea.
    emit list->itemActivated(list->topLevelItem(1), 0);
    QWidget* area = find(QStringLiteral("edtArea"));
    QCOMPARE(area->parentWidget(), find(QStringLiteral("panel_container")));
    const auto visible = [this] {
        return FStore->scalar(QStringLiteral("select Visible from SD_FormControl_Design_sub where controlName = ?"),
                              {QStringLiteral("edtArea")})
            .toInt();
    };
    // Showing a control is written to the store at once, not at the end of the session.
    QCOMPARE(visible(), 1);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(names(hiddenList->controls()), QStringList{QStringLiteral("chkClosed")});

    action("actUndo")->trigger();
    QVERIFY(TSurrogate::onLowerPanel(area));
    // The undo writes the store as well; otherwise window and store would disagree about the
    // control.
    QCOMPARE(visible(), 0);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(list->topLevelItemCount(), 2);
}

// Supplies main() with a QApplication, which widgets need. The class with Q_OBJECT is defined in a
// source file, so its moc code has to be included after it.
QTEST_MAIN(TstDesignAids)
#include "tst_designaids.moc"
