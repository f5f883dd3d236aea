// The form layout designer as the host sees it: opened through GetDllForm,
// built from a fresh store, inspected by object name.
#include "THostLibrary.h"
#include "TModalResponder.h"
#include "TTabOrderCases.h"
#include "TTestStore.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Rows made by control() are filed under this code, and open() asks for it by default, so a test
// sees its own rows unless it passes another code, as emptyDesignCodeBuildsNothing does.
const QString DesignCode = QStringLiteral("FRM_ORDER");

// Stored heights of 19 are what a button edit would be tempted to grow.
QVariantMap control(const QString& name, const QString& cls, QVariantMap more = {})
{
    // The old value is read before the insert, so a height given by the caller survives and 19 is
    // used only when none was given: a row passed 60 keeps 60.
    more.insert(QStringLiteral("controlHeight"), more.value(QStringLiteral("controlHeight"), 19));
    return TTestStore::controlRow(DesignCode, name, cls, more);
}

// Lists the widgets placed immediately on a panel, without those nested deeper. Children whose
// name starts with "qt_" are Qt's own helpers and would upset the counts. A widget with an empty
// name stays in the list, which emptyNamesAreAccepted relies on.
QList<QWidget*> directChildren(const QWidget* panel)
{
    QList<QWidget*> children = panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    children.removeIf([](const QWidget* w) { return w->objectName().startsWith(QLatin1String("qt_")); });
    return children;
}

} // namespace

// Each test follows the same path: init() makes an empty store, a host window and a responder; the
// test writes rows into the store; open() asks the library for the designer; the test then looks
// widgets up by object name; cleanup() tears everything down and checks for leftovers. Rows have
// to be in the store before open(), since the checks look at what was built during that call. The
// library object is shared by all tests, while everything else is new for each test and each data
// row.
class TstDesignForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensAsMaximisedChildWithTheHostsCaption();
    void toolBarButtonsStartIdle();
    void positionStripIsDisabledAndEmpty();
    void lowerPanelFillsTheRest();
    void usesTheHostsConnectionString();

    // Qt Test pairs a slot with the one of the same name ending in _data and runs the test once
    // for each row it adds. Rename both together, or the test loses its rows.
    void classTableBuildsOneKindPerClass_data();
    void classTableBuildsOneKindPerClass();
    void radioButtonKeepsItsDefaultHeight();
    void pushButtonShowsZdCaption();
    void labelSizesItselfToItsTrimmedCaption();
    void kindsWithoutCaptionShowTheirName();
    void labelTakesItsFontColour();
    void fontSizeAboveZeroOnly_data();
    void fontSizeAboveZeroOnly();
    void tabOrderFromZeroUp();
    void tabOrderByPosition_data();
    void tabOrderByPosition();
    void hiddenRowsGoToTheLowerPanel_data();
    void hiddenRowsGoToTheLowerPanel();
    void designPanelHeightFromTheHeaderRow_data();
    void designPanelHeightFromTheHeaderRow();
    void emptyDesignCodeBuildsNothing();
    void badNameStopsTheBuildAtThatRow_data();
    void badNameStopsTheBuildAtThatRow();
    void emptyNamesAreAccepted();
    void closeButtonClosesTheWindow();

private:
    QWidget* open(const QString& designCode = DesignCode);
    QWidget* surrogate(const QString& name) const;

    // Members are destroyed in reverse order, so the library, declared first, outlives the store,
    // the host and the responder.
    std::unique_ptr<THostLibrary> FLibrary;
    std::unique_ptr<TTestStore> FStore;
    std::unique_ptr<THostMainWindow> FHost;
    std::unique_ptr<TModalResponder> FResponder;
    // Not owned: the window belongs to the host. open() sets it, to null when no designer is
    // found. It must be null or point to a live window when cleanup() runs, because a QPointer is
    // made from it there.
    QWidget* FWindow = nullptr;
};

void TstDesignForm::initTestCase()
{
    FLibrary = std::make_unique<THostLibrary>();
}

// Runs before each test and each data row. The store has to exist before open(), which takes the
// connection string from it, and the responder has to be in place by then to record messages
// raised during the build.
void TstDesignForm::init()
{
    FStore = std::make_unique<TTestStore>();
    FHost = std::make_unique<THostMainWindow>();
    FHost->show();
    FResponder = std::make_unique<TModalResponder>();
    FWindow = nullptr;
}

// Runs after each test and each data row, also when the test has failed. The QPointer is taken
// before the host goes, so it turns null only if the designer really was destroyed. The host goes
// before the store, so no window outlives the data it was built from.
void TstDesignForm::cleanup()
{
    // The host's main window takes the designer with it, and nothing else is
    // left behind.
    const QPointer<QWidget> window = FWindow;
    FHost.reset();
    // Objects released with deleteLater() normally wait for an event loop. Delivering those events
    // here lets them go before the leak check; otherwise they would be reported as leaked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FResponder.reset();
    FStore.reset();
    QVERIFY(!window);
    QStringList leaked;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        leaked << QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName();
    // A leftover top-level widget fails the test, and the message gives its class and object name
    // to help trace it.
    QVERIFY2(leaked.isEmpty(), qPrintable(leaked.join(u", ")));
}

// Asks the library for a designer in the current host and finds it by object name. Callers wrap
// the result in QVERIFY because it is null when no window was made. With two designers open the
// lookup could return the older one, so a test that opens twice has to get rid of the first window
// before the second call.
QWidget* TstDesignForm::open(const QString& designCode)
{
    THostLibrary::TCall call;
    call.kind = dfkFormDesigner;
    call.connectionString = FStore->connectionString();
    // The blanks on both sides are deliberate: opensAsMaximisedChildWithTheHostsCaption expects
    // the title without them.
    call.caption = QStringLiteral("  订单录入  ");
    call.designCode = designCode;
    FLibrary->call(call);
    FWindow = FHost->findChild<QWidget*>(QStringLiteral("frmDesignForm"));
    return FWindow;
}

// Finds a built control by its exact, case-sensitive name, first in panel_container and then in
// panel_bottom. Only direct children count, so a widget nested inside a control cannot be mistaken
// for it. Returns null when neither panel has the name, which tests use to show that a row was
// left out. Needs a successful open() first.
QWidget* TstDesignForm::surrogate(const QString& name) const
{
    auto* container = FWindow->findChild<QWidget*>(QStringLiteral("panel_container"));
    auto* bottom = FWindow->findChild<QWidget*>(QStringLiteral("panel_bottom"));
    for (QWidget* panel : {container, bottom})
        for (QWidget* child : directChildren(panel))
            if (child->objectName() == name)
                return child;
    return nullptr;
}

void TstDesignForm::opensAsMaximisedChildWithTheHostsCaption()
{
    QVERIFY(open());
    // QMdiArea wraps an added widget in a QMdiSubWindow, so the maximised state is that of the
    // parent and not of the form itself.
    auto* child = qobject_cast<QMdiSubWindow*>(FWindow->parentWidget());
    QVERIFY(child);
    QVERIFY(child->isMaximized());
    QCOMPARE(FWindow->windowTitle(), QStringLiteral("订单录入"));
    QCOMPARE(FWindow->font().family(), QStringLiteral("宋体"));
    QCOMPARE(FWindow->font().pixelSize(), 12);
    // The responder records messages raised while the window opens; an empty list means the build
    // ran without complaint.
    QVERIFY(FResponder->messages.isEmpty());
}

void TstDesignForm::toolBarButtonsStartIdle()
{
    QVERIFY(open());
    const struct
    {
        const char* name;
        QString text;
        bool enabled;
    } buttons[] = {
        {"TBegin", QStringLiteral("开始设计"), true},      {"TEndDs", QStringLiteral("保存设计"), false},
        {"TunSave", QStringLiteral("放弃设计"), false},    {"TdisHide", QStringLiteral("显示隐藏控件"), true},
        {"Thide", QStringLiteral("隐藏控件"), true},       {"Tclose", QStringLiteral("关闭"), true},
    };
    // The buttons are looked up below ToolBar1 and not in the whole window, so a button moved to
    // another bar fails here.
    auto* toolBar = FWindow->findChild<QWidget*>(QStringLiteral("ToolBar1"));
    QVERIFY(toolBar);
    for (const auto& expected : buttons) {
        auto* button = toolBar->findChild<QToolButton*>(QLatin1String(expected.name));
        QVERIFY2(button, expected.name);
        QCOMPARE(button->text(), expected.text);
        QCOMPARE(button->isEnabled(), expected.enabled);
        QVERIFY(!button->icon().isNull());
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        QCOMPARE(button->iconSize(), QSize(32, 32));
        QCOMPARE(button->height(), 38);
    }
    QCOMPARE(toolBar->findChild<QToolButton*>(QStringLiteral("TdisHide"))->width(), 115);
    // two rows: the second row's first button sits below the first row's
    QVERIFY(toolBar->findChild<QWidget*>(QStringLiteral("TdisHide"))->y()
            > toolBar->findChild<QWidget*>(QStringLiteral("TBegin"))->y());
}

void TstDesignForm::positionStripIsDisabledAndEmpty()
{
    QVERIFY(open());
    auto* strip = FWindow->findChild<QFrame*>(QStringLiteral("Panel1"));
    QVERIFY(strip);
    QCOMPARE(strip->height(), 63);
    const QStringList labels{QStringLiteral("Left："), QStringLiteral("Top："), QStringLiteral("Width："),
                             QStringLiteral("Height：")};
    const QStringList names{QStringLiteral("left"), QStringLiteral("top"), QStringLiteral("width"),
                            QStringLiteral("height")};
    // Label and editor share a suffix: "left" gives lb_left and spn_left. The two lists must
    // therefore stay in the same order.
    for (int i = 0; i < names.size(); ++i) {
        auto* label = strip->findChild<QLabel*>(QStringLiteral("lb_") + names.at(i));
        auto* spin = strip->findChild<QAbstractSpinBox*>(QStringLiteral("spn_") + names.at(i));
        QVERIFY(label && spin);
        QCOMPARE(label->text(), labels.at(i));
        QVERIFY(!spin->isEnabled());
        // A spin box may show blanks in place of a number, so the text is trimmed before it is
        // checked for being empty.
        QVERIFY(spin->text().trimmed().isEmpty());
        QVERIFY(spin->x() > label->x());
    }
    QVERIFY(strip->findChild<QWidget*>(QStringLiteral("ToolBar2")));
    auto* current = strip->findChild<QLineEdit*>(QStringLiteral("cur_ctrl"));
    QVERIFY(current);
    // The class is compared through its meta-object name, so this test needs no header for it.
    QCOMPARE(current->metaObject()->className(), "TBtnEditA");
    // isHidden() asks about the widget's own state, whereas isVisible() would also be false if
    // just a parent were hidden.
    QVERIFY(current->isHidden());
    auto* currentLabel = strip->findChild<QLabel*>(QStringLiteral("Label1"));
    QVERIFY(currentLabel && currentLabel->isHidden());
    QCOMPARE(currentLabel->text(), QStringLiteral("当前标签"));
}

void TstDesignForm::lowerPanelFillsTheRest()
{
    QVERIFY(open());
    auto* container = FWindow->findChild<QWidget*>(QStringLiteral("panel_container"));
    auto* bottom = FWindow->findChild<QWidget*>(QStringLiteral("panel_bottom"));
    QVERIFY(FWindow->findChild<QWidget*>(QStringLiteral("Splitter1")));
    QCOMPARE(container->height(), 292);
    // Positions are mapped to the window because y() and x() are relative to a widget's own
    // parent, and the panels need not share one.
    const QPoint bottomInWindow = bottom->mapTo(FWindow, QPoint(0, 0));
    // Not an exact match, since the splitter may take some pixels between the two panels.
    QVERIFY(bottomInWindow.y() >= container->mapTo(FWindow, QPoint(0, container->height())).y());
    QCOMPARE(bottomInWindow.y() + bottom->height(), FWindow->height());
    // From the left edge to the list of hidden controls, which takes the
    // right edge.
    auto* hiddenList = FWindow->findChild<QWidget*>(QStringLiteral("lst_hiddenControls"));
    QVERIFY(hiddenList);
    const QRect listInWindow(hiddenList->mapTo(FWindow, QPoint(0, 0)), hiddenList->size());
    QCOMPARE(bottomInWindow.x(), 0);
    // QRect::right() is left + width - 1, hence the 1 taken off here: a list 100 wide at x 700 in
    // a window 800 wide has its right at 799.
    QCOMPARE(listInWindow.right(), FWindow->width() - 1);
    QVERIFY(bottomInWindow.x() + bottom->width() <= listInWindow.left());
    QVERIFY(bottom->width() > hiddenList->width());
}

void TstDesignForm::usesTheHostsConnectionString()
{
    // No settings file: the composed default names no reachable store. The
    // designer still reads the store that the host named.
    FStore->addControl(control(QStringLiteral("edtCustomer"), QStringLiteral("TEdit")));
    QVERIFY(open());
    QVERIFY(FResponder->messages.isEmpty());
    // The row exists only in this test's store, so finding its control shows which store was read.
    QVERIFY(surrogate(QStringLiteral("edtCustomer")));
}

void TstDesignForm::classTableBuildsOneKindPerClass_data()
{
    QTest::addColumn<QString>("controlClass");
    QTest::addColumn<QString>("kind"); // empty: no surrogate
    const QList<std::pair<const char*, const char*>> table = {
        {"tlabel", "TSurrogateLabel"},
        {"tradiobutton", "TSurrogateRadioButton"},
        {"tedit", "TSurrogateEdit"},
        {"tcheckbox", "TSurrogateCheckBox"},
        {"tcombobox", "TSurrogateComboBox"},
        {"tbutton", "TSurrogateButton"},
        {"tdatetimepicker", "TSurrogateDateTimePicker"},
        {"TcxTextEdit", "TSurrogateCxTextEdit"},
        {"TcxMemo", "TSurrogateCxMemo"},
        {"TcxDateEdit", "TSurrogateCxDateEdit"},
        {"TcxButtonEdit", "TSurrogateCxButtonEdit"},
        {"TcxCurrencyEdit", "TSurrogateCxCurrencyEdit"},
        {"TcxComboBox", "TSurrogateCxComboBox"},
        {"TcxMRUEdit", "TSurrogateCxMRUEdit"},
        {"TcxCheckBox", "TSurrogateCxCheckBox"},
        {"TcxSpinEdit", "TSurrogateCxSpinEdit"},
        {"tradiogroup", "TSurrogateRadioGroup"},
        {"tcxgroupbox", "TSurrogateCxGroupBox"},
        {"Tcximage", "TSurrogateCxImage"},
        {"timage", "TSurrogateImage"},
        {"tflatspeedbutton", "TSurrogateFlatSpeedButton"},
    };
    // The stored class doubles as the row's name in the test output. The rows after the loop vary
    // case and surrounding blanks, and end with two classes that must build nothing.
    for (const auto& [cls, kind] : table)
        QTest::newRow(cls) << QString::fromLatin1(cls) << QString::fromLatin1(kind);
    QTest::newRow("TLABEL") << QStringLiteral("TLABEL") << QStringLiteral("TSurrogateLabel");
    QTest::newRow("blanks around") << QStringLiteral("  tLabel  ") << QStringLiteral("TSurrogateLabel");
    QTest::newRow("TCXTEXTEDIT") << QStringLiteral("TCXTEXTEDIT") << QStringLiteral("TSurrogateCxTextEdit");
    QTest::newRow("tcxtextedit") << QStringLiteral("tcxtextedit") << QStringLiteral("TSurrogateCxTextEdit");
    QTest::newRow("TFlatSpeedButton") << QStringLiteral("TFlatSpeedButton")
                                      << QStringLiteral("TSurrogateFlatSpeedButton");
    QTest::newRow("unknown TPanel") << QStringLiteral("TPanel") << QString();
    QTest::newRow("empty class") << QString() << QString();
}

void TstDesignForm::classTableBuildsOneKindPerClass()
{
    QFETCH(QString, controlClass);
    QFETCH(QString, kind);
    FStore->addControl(control(QStringLiteral("ctlUnderTest"), controlClass));
    // A second, ordinary row follows the one under test. Its presence shows that a class without a
    // kind is skipped and does not end the build.
    FStore->addControl(control(QStringLiteral("ctlAfter"), QStringLiteral("TEdit")));
    QVERIFY(open());
    QVERIFY(FResponder->messages.isEmpty());
    QVERIFY(surrogate(QStringLiteral("ctlAfter")));

    QWidget* built = surrogate(QStringLiteral("ctlUnderTest"));
    if (kind.isEmpty()) {
        QVERIFY(!built);
        return;
    }
    QVERIFY(built);
    QCOMPARE(QString::fromLatin1(built->metaObject()->className()), kind);
    QCOMPARE(built->parentWidget()->objectName(), QStringLiteral("panel_container"));
    QCOMPARE(built->property("tag").toInt(), 0);
    QVERIFY(built->isVisible());
    // This test passes no left, top or width, so 30, 40 and 120 are what a control gets without
    // them; only the height of 19 comes from control().
    QCOMPARE(built->pos(), QPoint(30, 40));
    // Labels and radio buttons are left out because they don't take the stored height; each has
    // its own test below.
    if (kind != QLatin1String("TSurrogateLabel") && kind != QLatin1String("TSurrogateRadioButton"))
        QCOMPARE(built->size(), QSize(120, 19));
}

// The stored height of 60 is ignored in favour of 17, while the width of 120 is still applied and
// the caption is trimmed.
void TstDesignForm::radioButtonKeepsItsDefaultHeight()
{
    FStore->addControl(control(QStringLiteral("rbCash"), QStringLiteral("tradiobutton"),
                               {{QStringLiteral("controlHeight"), 60}, {QStringLiteral("Caption"), QStringLiteral(" 现金 ")}}));
    QVERIFY(open());
    auto* radio = qobject_cast<QAbstractButton*>(surrogate(QStringLiteral("rbCash")));
    QVERIFY(radio);
    QCOMPARE(radio->height(), 17);
    QCOMPARE(radio->width(), 120);
    QCOMPARE(radio->text(), QStringLiteral("现金"));
}

// A push button takes its text from zdCaption, trimmed. Without a zdCaption it stays blank: it
// falls back neither to Caption nor to its name, which the second button checks.
void TstDesignForm::pushButtonShowsZdCaption()
{
    FStore->addControl(control(QStringLiteral("btnOk"), QStringLiteral("tbutton"),
                               {{QStringLiteral("Caption"), QStringLiteral("标签文字")},
                                {QStringLiteral("zdCaption"), QStringLiteral("  确定  ")}}));
    FStore->addControl(control(QStringLiteral("btnNone"), QStringLiteral("tbutton"),
                               {{QStringLiteral("Caption"), QStringLiteral("标签文字")}}));
    QVERIFY(open());
    QCOMPARE(qobject_cast<QAbstractButton*>(surrogate(QStringLiteral("btnOk")))->text(), QStringLiteral("确定"));
    QCOMPARE(qobject_cast<QAbstractButton*>(surrogate(QStringLiteral("btnNone")))->text(), QString());
}

// The stored 300 by 80 must have no effect. The expected size is computed from the label's own
// font metrics, so the test does not depend on the pixel widths of one machine's fonts.
void TstDesignForm::labelSizesItselfToItsTrimmedCaption()
{
    FStore->addControl(control(QStringLiteral("lblCustomer"), QStringLiteral("tlabel"),
                               {{QStringLiteral("controlWidth"), 300},
                                {QStringLiteral("controlHeight"), 80},
                                {QStringLiteral("Caption"), QStringLiteral("  客户名称：  ")}}));
    FStore->addControl(control(QStringLiteral("lblEmpty"), QStringLiteral("tlabel"), {{QStringLiteral("controlWidth"), 300}}));
    QVERIFY(open());
    auto* label = qobject_cast<QLabel*>(surrogate(QStringLiteral("lblCustomer")));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("客户名称："));
    QCOMPARE(label->size(), label->fontMetrics().size(0, QStringLiteral("客户名称：")));
    QCOMPARE(label->pos(), QPoint(30, 40));

    auto* empty = qobject_cast<QLabel*>(surrogate(QStringLiteral("lblEmpty")));
    QVERIFY(empty->text().isEmpty());
    // An empty label still has some width, but nowhere near the stored 300, and is as high as a
    // line holding one blank, so it can still be seen and picked.
    QVERIFY(empty->width() > 0 && empty->width() < 20);
    QCOMPARE(empty->height(), empty->fontMetrics().size(0, QStringLiteral(" ")).height());
}

// The Caption "x" on the first edit shows that the name wins over a stored caption. The last check
// is the exception: a TcxTextEdit stays empty, although a TcxGroupBox does show its name.
void TstDesignForm::kindsWithoutCaptionShowTheirName()
{
    FStore->addControl(control(QStringLiteral("edtName"), QStringLiteral("TEdit"), {{QStringLiteral("Caption"), QStringLiteral("x")}}));
    FStore->addControl(control(QStringLiteral("cbType"), QStringLiteral("TComboBox")));
    FStore->addControl(control(QStringLiteral("rgKind"), QStringLiteral("TRadioGroup")));
    FStore->addControl(control(QStringLiteral("gbMain"), QStringLiteral("TcxGroupBox")));
    FStore->addControl(control(QStringLiteral("cxName"), QStringLiteral("TcxTextEdit")));
    QVERIFY(open());
    QCOMPARE(qobject_cast<QLineEdit*>(surrogate(QStringLiteral("edtName")))->text(), QStringLiteral("edtName"));
    QCOMPARE(qobject_cast<QComboBox*>(surrogate(QStringLiteral("cbType")))->currentText(), QStringLiteral("cbType"));
    QCOMPARE(qobject_cast<QGroupBox*>(surrogate(QStringLiteral("rgKind")))->title(), QStringLiteral("rgKind"));
    QCOMPARE(qobject_cast<QGroupBox*>(surrogate(QStringLiteral("gbMain")))->title(), QStringLiteral("gbMain"));
    QCOMPARE(qobject_cast<QLineEdit*>(surrogate(QStringLiteral("cxName")))->text(), QString());
}

// The stored number keeps blue in its highest byte and red in its lowest: 16711680 is 255 * 65536,
// so blue is 255 and the others are 0. Read as RGB it would come out red. A row without a colour
// gives black.
void TstDesignForm::labelTakesItsFontColour()
{
    FStore->addControl(control(QStringLiteral("lblMust"), QStringLiteral("TLabel"),
                               {{QStringLiteral("fontcolor"), 16711680}, {QStringLiteral("Caption"), QStringLiteral("必填")}}));
    FStore->addControl(control(QStringLiteral("lblPlain"), QStringLiteral("TLabel"), {{QStringLiteral("Caption"), QStringLiteral("普通")}}));
    QVERIFY(open());
    QCOMPARE(surrogate(QStringLiteral("lblMust"))->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(surrogate(QStringLiteral("lblPlain"))->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

void TstDesignForm::fontSizeAboveZeroOnly_data()
{
    QTest::addColumn<QVariant>("fontSize");
    QTest::addColumn<int>("pointSize"); // -1: the window's 12 pixel font
    QTest::newRow("14 points") << QVariant(14) << 14;
    QTest::newRow("zero") << QVariant(0) << -1;
    QTest::newRow("negative") << QVariant(-3) << -1;
    QTest::newRow("empty") << QVariant() << -1;
}

void TstDesignForm::fontSizeAboveZeroOnly()
{
    QFETCH(QVariant, fontSize);
    QFETCH(int, pointSize);
    FStore->addControl(control(QStringLiteral("edtSized"), QStringLiteral("TEdit"), {{QStringLiteral("fontSize"), fontSize}}));
    QVERIFY(open());
    const QFont font = surrogate(QStringLiteral("edtSized"))->font();
    if (pointSize < 0) {
        // pixelSize() is -1 for a font set in points, so a 12 here also shows that no point size
        // was applied.
        QCOMPARE(font.pixelSize(), 12);
    } else {
        QCOMPARE(font.pointSize(), pointSize);
    }
    QCOMPARE(font.family(), QStringLiteral("宋体"));
}

// Four edits share the places 0 to 3. The orders -1 and -5 give 0 and 1 by creation, not by value;
// order 0 finds those taken and gets 2; order 99 is past the end and gets 3. The label between
// them uses up no place.
void TstDesignForm::tabOrderFromZeroUp()
{
    // Negative orders keep the place of creation; the others fill the places
    // left by their values. (Names sort in the order of the rows: the store
    // may return them sorted.)
    FStore->addControl(control(QStringLiteral("e1First"), QStringLiteral("TEdit"), {{QStringLiteral("tabOrder"), -1}}));
    FStore->addControl(control(QStringLiteral("e2Label"), QStringLiteral("TLabel")));
    FStore->addControl(control(QStringLiteral("e3Second"), QStringLiteral("TEdit"), {{QStringLiteral("tabOrder"), -5}}));
    FStore->addControl(control(QStringLiteral("e4Third"), QStringLiteral("TEdit"), {{QStringLiteral("tabOrder"), 0}}));
    FStore->addControl(control(QStringLiteral("e5Last"), QStringLiteral("TEdit"), {{QStringLiteral("tabOrder"), 99}}));
    QVERIFY(open());
    QCOMPARE(surrogate(QStringLiteral("e1First"))->property("TabOrder").toInt(), 0);
    QCOMPARE(surrogate(QStringLiteral("e3Second"))->property("TabOrder").toInt(), 1);
    QCOMPARE(surrogate(QStringLiteral("e4Third"))->property("TabOrder").toInt(), 2);
    QCOMPARE(surrogate(QStringLiteral("e5Last"))->property("TabOrder").toInt(), 3);
    // An invalid variant means the property was never set, which differs from a TabOrder of 0.
    QVERIFY(!surrogate(QStringLiteral("e2Label"))->property("TabOrder").isValid());
}

void TstDesignForm::tabOrderByPosition_data()
{
    TTabOrderCases::addRows();
}

// The columns come from TTabOrderCases. Row i is stored as "c" plus i, and order lists row numbers
// in the expected tab sequence: 2, 0, 1 would mean c2, c0, c1.
void TstDesignForm::tabOrderByPosition()
{
    QFETCH(QStringList, classes);
    QFETCH(QVariantList, tabOrders);
    QFETCH(QList<int>, order);
    for (qsizetype i = 0; i < classes.size(); ++i)
        FStore->addControl(control(QStringLiteral("c%1").arg(i), classes.at(i),
                                   {{QStringLiteral("tabOrder"), tabOrders.at(i)}}));
    QStringList tabOrder;
    for (const int built : order)
        tabOrder << QStringLiteral("c%1").arg(built);
    QVERIFY(open());
    // Each name is put in the slot given by its TabOrder. Two controls with the same number would
    // leave another slot empty, so the comparison also catches duplicates.
    QStringList byProperty(tabOrder.size());
    for (const QString& name : std::as_const(tabOrder))
        byProperty[surrogate(name)->property("TabOrder").toInt()] = name;
    QCOMPARE(byProperty, tabOrder);
    // Tab goes the same way round.
    QStringList chain;
    QWidget* first = surrogate(tabOrder.constFirst());
    QWidget* widget = first;
    // Qt's focus chain is a ring, so the walk ends on returning to the first control. Other
    // widgets in the ring, such as editors inside a control, are passed over by name and parent.
    // The size limit ends the walk once it has collected one name too many, as a wrong chain might
    // visit controls again before reaching the start.
    do {
        if (tabOrder.contains(widget->objectName()) && widget->parentWidget() == first->parentWidget())
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != first && chain.size() <= tabOrder.size());
    QCOMPARE(chain, tabOrder);
}

void TstDesignForm::hiddenRowsGoToTheLowerPanel_data()
{
    QTest::addColumn<QVariant>("visible");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("tag");
    QTest::newRow("visible") << QVariant(1) << QStringLiteral("panel_container") << 0;
    QTest::newRow("hidden") << QVariant(0) << QStringLiteral("panel_bottom") << 1;
    // A null Visible counts as 0, not as the visible default one might expect.
    QTest::newRow("empty reads as hidden") << QVariant() << QStringLiteral("panel_bottom") << 1;
}

void TstDesignForm::hiddenRowsGoToTheLowerPanel()
{
    QFETCH(QVariant, visible);
    QFETCH(QString, panel);
    QFETCH(int, tag);
    FStore->addControl(control(QStringLiteral("edtNote"), QStringLiteral("TcxMemo"),
                               {{QStringLiteral("Visible"), visible},
                                {QStringLiteral("controlLeft"), 210},
                                {QStringLiteral("controlTop"), 15}}));
    QVERIFY(open());
    QWidget* memo = surrogate(QStringLiteral("edtNote"));
    QVERIFY(memo);
    QCOMPARE(memo->parentWidget()->objectName(), panel);
    QCOMPARE(memo->property("tag").toInt(), tag);
    // "Hidden" only decides the panel and the tag. The control itself is shown there, at its
    // stored position, now measured from the lower panel's corner.
    QVERIFY(memo->isVisible());
    QCOMPARE(memo->pos(), QPoint(210, 15));
}

void TstDesignForm::designPanelHeightFromTheHeaderRow_data()
{
    QTest::addColumn<bool>("headerRow");
    QTest::addColumn<QVariant>("parentHeight");
    QTest::addColumn<int>("height");
    QTest::newRow("stored height") << true << QVariant(150) << 150;
    QTest::newRow("no header row") << false << QVariant() << 292;
    // No row and a row with a null height differ: the first leaves the panel at its usual 292, the
    // second sets it to 0. The controls are built in both cases.
    QTest::newRow("empty ParentHeight") << true << QVariant() << 0;
}

void TstDesignForm::designPanelHeightFromTheHeaderRow()
{
    QFETCH(bool, headerRow);
    QFETCH(QVariant, parentHeight);
    QFETCH(int, height);
    if (headerRow)
        FStore->insert(QStringLiteral("SD_FormControl_Design"),
                       {{QStringLiteral("designCode"), DesignCode}, {QStringLiteral("ParentHeight"), parentHeight}});
    FStore->addControl(control(QStringLiteral("edtCustomer"), QStringLiteral("TEdit")));
    QVERIFY(open());
    QCOMPARE(FWindow->findChild<QWidget*>(QStringLiteral("panel_container"))->height(), height);
    QVERIFY(surrogate(QStringLiteral("edtCustomer")));
}

// The rows are stored under the usual code, one visible and one hidden, so both panels would get a
// control if the empty code were taken to match everything. An empty code is no error either: no
// message appears.
void TstDesignForm::emptyDesignCodeBuildsNothing()
{
    FStore->addControl(control(QStringLiteral("edtCustomer"), QStringLiteral("TEdit")));
    FStore->addControl(control(QStringLiteral("edtHidden"), QStringLiteral("TEdit"), {{QStringLiteral("Visible"), 0}}));
    QVERIFY(open(QString()));
    QVERIFY(directChildren(FWindow->findChild<QWidget*>(QStringLiteral("panel_container"))).isEmpty());
    QVERIFY(directChildren(FWindow->findChild<QWidget*>(QStringLiteral("panel_bottom"))).isEmpty());
    QVERIFY(FResponder->messages.isEmpty());
}

void TstDesignForm::badNameStopsTheBuildAtThatRow_data()
{
    // The store may return the rows sorted by name: a name starting with a
    // digit comes first, before any surrogate was built.
    QTest::addColumn<QString>("badName");
    QTest::addColumn<bool>("earlierRowsBuilt");
    QTest::newRow("holds a blank") << QStringLiteral("b1 Price") << true;
    QTest::newRow("holds a dot") << QStringLiteral("b1.Price") << true;
    QTest::newRow("holds a dash") << QStringLiteral("b1-Price") << true;
    QTest::newRow("starts with a digit") << QStringLiteral("1b1Price") << true;
    // A name repeated without regard to case leaves its rows out and builds the rest.
}

// Rows before the bad one stay built, the rest are dropped, and one message naming the row is
// shown. The names are chosen so that sorting by name keeps a0, a1 and a3 ahead of b1, and c1
// after it.
void TstDesignForm::badNameStopsTheBuildAtThatRow()
{
    QFETCH(QString, badName);
    QFETCH(bool, earlierRowsBuilt);
    FStore->addControl(control(QStringLiteral("a1Customer"), QStringLiteral("TEdit")));
    FStore->addControl(control(QStringLiteral("a0Hidden"), QStringLiteral("TEdit"), {{QStringLiteral("Visible"), 0}}));
    // The blank in this name would be refused in a known class. As exactly one message is
    // expected, and it names the other row, the class must be looked at before the name.
    FStore->addControl(control(QStringLiteral("a3 unknown"), QStringLiteral("TPanel"))); // skipped, never checked
    FStore->addControl(control(badName, QStringLiteral("TEdit")));
    FStore->addControl(control(QStringLiteral("c1After"), QStringLiteral("TEdit")));
    QVERIFY(open());

    QCOMPARE(FResponder->messages.size(), 1);
    QCOMPARE(FResponder->messages.constFirst().title, QStringLiteral("错误"));
    QVERIFY(FResponder->messages.constFirst().text.contains(badName.trimmed()));
    QVERIFY(!surrogate(QStringLiteral("c1After")));
    auto* container = FWindow->findChild<QWidget*>(QStringLiteral("panel_container"));
    auto* bottom = FWindow->findChild<QWidget*>(QStringLiteral("panel_bottom"));
    QVERIFY(directChildren(bottom).isEmpty());
    if (!earlierRowsBuilt) {
        QVERIFY(directChildren(container).isEmpty());
        return;
    }
    QVERIFY(surrogate(QStringLiteral("a1Customer")));
    // The hidden surrogate is not moved: the build did not finish.
    QWidget* hidden = surrogate(QStringLiteral("a0Hidden"));
    QVERIFY(hidden);
    // Hidden controls are created in the upper panel and moved down only at the end of a complete
    // build. Here that step is not reached, so the control is still in the container, and not
    // shown.
    QCOMPARE(hidden->parentWidget(), container);
    QVERIFY(hidden->isHidden());
    // Only a1Customer and a0Hidden: neither the skipped class nor the refused row has left a
    // widget behind.
    QCOMPARE(directChildren(container).size(), 2);
}

// An empty name passes the name check, and a name of blanks becomes empty. Two of them together do
// not count as a repeated name. The controls are counted through directChildren() because
// surrogate() would return just the first one without a name.
void TstDesignForm::emptyNamesAreAccepted()
{
    FStore->addControl(control(QStringLiteral(""), QStringLiteral("TLabel"), {{QStringLiteral("Caption"), QStringLiteral("甲")}}));
    FStore->addControl(control(QStringLiteral("   "), QStringLiteral("TLabel"), {{QStringLiteral("Caption"), QStringLiteral("乙")}}));
    FStore->addControl(control(QStringLiteral("edtAfter"), QStringLiteral("TEdit")));
    QVERIFY(open());
    QVERIFY(FResponder->messages.isEmpty());
    const QList<QWidget*> built = directChildren(FWindow->findChild<QWidget*>(QStringLiteral("panel_container")));
    QCOMPARE(built.size(), 3);
    QCOMPARE(std::count_if(built.cbegin(), built.cend(), [](QWidget* w) { return w->objectName().isEmpty(); }), 2);
}

void TstDesignForm::closeButtonClosesTheWindow()
{
    QVERIFY(open());
    QPointer<QWidget> window = FWindow;
    FWindow->findChild<QToolButton*>(QStringLiteral("Tclose"))->click();
    // The window may be released with deleteLater(), so the pending deletions are delivered before
    // the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
    // The wrapping subwindow has to go as well, or the host would keep an empty frame.
    QVERIFY(FHost->mdiArea()->subWindowList().isEmpty());
    // A new request builds a new window.
    QVERIFY(open());
    QVERIFY(FWindow != nullptr);
}

// Supplies main() and creates the application object that widgets need before the first slot runs.
// The .moc file is included last because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TstDesignForm)
#include "tst_designform.moc"
