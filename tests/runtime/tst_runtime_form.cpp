// A live window through the host side: registered, then given the design the
// store holds, for every kind of control and however deep it sits.
#include "TTabOrderCases.h"
#include "TTestStore.h"

#include "store/TOsUser.h"
#include "vellmark/Runtime.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QSqlDatabase>
#include <QSpinBox>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

using vellmark::RuntimeReport;

namespace {

using TMaker = std::function<QWidget*(QWidget* parent)>;

// Makes a control from its parent alone, for the kinds that have no caption in the store. The
// parent owns the control, so nobody deletes it by hand.
template<typename T>
TMaker plain()
{
    return [](QWidget* parent) { return new T(parent); };
}

// The caption is captured by value because the maker runs long after this call has returned. T
// needs a constructor that takes the text first and the parent second.
template<typename T>
TMaker captioned(const QString& caption)
{
    return [caption](QWidget* parent) { return new T(caption, parent); };
}

// A line edit that names its own designer class through the property, so a registration has to
// store that class and not the TEdit a line edit gets otherwise. Only the pointer is captured: the
// text passed in must outlive the maker, as a string literal does.
TMaker named(const char* controlClass)
{
    return [controlClass](QWidget* parent) {
        auto* edit = new QLineEdit(parent);
        edit->setProperty(vellmark::ClassProperty, QString::fromLatin1(controlClass));
        return edit;
    };
}

// Reads the text of a label or of a button; check boxes, radio buttons, push buttons and tool
// buttons all come in through QAbstractButton. Other widgets give a null string, a group box with
// a title included, so comparing before and after is trivially equal for them.
QString captionOf(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return {};
}

// The controls in the order Tab visits them, from start round the window.
QList<QLineEdit*> tabCycleFrom(QLineEdit* start, const QList<QLineEdit*>& controls)
{
    // The focus chain is a ring through the whole window, so the walk ends when it is back at
    // start. Widgets not in controls, such as the form itself or a label, are passed over. With a
    // ring of form, a, label, b and a walk from b, the result is b, a.
    QList<QLineEdit*> visited{start};
    for (QWidget* w = start->nextInFocusChain(); w != start; w = w->nextInFocusChain())
        if (auto* edit = qobject_cast<QLineEdit*>(w); edit && controls.contains(edit))
            visited << edit;
    return visited;
}

// Serves as the message of a failing check, so that a report that went wrong shows its reason in
// the test log.
QString describe(const RuntimeReport& report)
{
    return report.ok ? QStringLiteral("ok") : report.error;
}

// The connections the host side keeps open between its calls.
QStringList keptConnections()
{
    // The names are those of the whole process, whichever thread opened the connection. They are
    // sorted because connectionNames promises no order, and the tests compare whole lists taken at
    // different times.
    QStringList kept = QSqlDatabase::connectionNames().filter(QStringLiteral("vellmark.runtime."));
    kept.sort();
    return kept;
}

} // namespace

// QtTest runs init and cleanup round each data row, so every row starts with a store and a window
// of its own. The connections kept by the host side belong to the process instead, which is why
// the tests about them compare with a list taken at their start rather than with a fixed number.
class TstRuntimeForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void kindsRegisterAndApply_data();
    void kindsRegisterAndApply();
    void registerTakesTheFormAsCoded();
    void registerKeepsCustomisedRowsAndReportsOrphans();
    void applyTakesTabOrderFontColourAndKeepsRequiredVisible();
    void tabOrderByPosition_data();
    void tabOrderByPosition();
    void designedTabOrderIsApplied_data();
    void designedTabOrderIsApplied();
    void applyLeavesControlsWithoutRowAlone();
    void applyTakesTheHeaderHeight_data();
    void applyTakesTheHeaderHeight();
    void applyMatchesNamesIgnoringCase_data();
    void applyMatchesNamesIgnoringCase();
    void applyKeepsValuesAtTheLimitsOnTheScreen_data();
    void applyKeepsValuesAtTheLimitsOnTheScreen();
    void badInput_data();
    void badInput();
    void storeWithoutDefaultsTable();
    void storeOfAnotherVersionIsRefused_data();
    void storeOfAnotherVersionIsRefused();
    void failingRegistrationWritesNothing();
    void busyStoreIsNoStoreWithoutDefaults();
    void designCodesListed();
    void blankConnectionStringUsesTheSettings();
    void sqlServerTakesTheDriverOfTheSettingsAtEachCall();
    void connectionIsKeptAcrossCalls();
    void registeredWindowIsRegisteredWithoutWriting();
    void defaultOfAControlNoLongerCodedIsRemoved();
    void threadEndClosesItsConnections();
    void droppedConnectionIsOpenedAgain();
    void replacedStoreFileIsOpenedAgain();

private:
    // Gives the named columns of one control's row, in the order asked for. The list is empty when
    // there is no such row, and also when there are several, so a duplicate row fails a comparison
    // just as a missing one does.
    QVariantList row(const QString& table, const QString& code, const QString& name, const QString& columns);
    QList<QLineEdit*> addEdits(int count);

    // Made by init and dropped by cleanup. The data functions run before init, so they cannot use
    // either of these two members.
    std::unique_ptr<TTestStore> FStore;
    std::unique_ptr<QWidget> FForm;
};

void TstRuntimeForm::init()
{
    FStore = std::make_unique<TTestStore>();
    FForm = std::make_unique<QWidget>();
    // Two tests rely on the height of 420: a registration stores it as ParentHeight, and an apply
    // without a header row has to leave it as it is.
    FForm->resize(700, 420);
}

void TstRuntimeForm::cleanup()
{
    // Deleting the form deletes the controls the test put into it, so only a window the test left
    // elsewhere can still be found by the check on top-level widgets.
    FForm.reset();
    FStore.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    // What a call leaves open is the connection it keeps, one for each store
    // (a failing call keeps none).
    const QStringList kept = keptConnections();
    // Equal counts mean that each open connection is a kept one. The store had to be dropped
    // first, or connections of its own could still be counted here.
    QCOMPARE(QSqlDatabase::connectionNames().size(), kept.size());
    // The set is keyed by database name, so two kept connections to one store would make it
    // smaller than the list. The false argument asks for the connection as it stands, without
    // opening it.
    QSet<QString> stores;
    for (const QString& name : kept)
        stores.insert(QSqlDatabase::database(name, false).databaseName());
    QCOMPARE(stores.size(), kept.size());
}

QVariantList TstRuntimeForm::row(const QString& table, const QString& code, const QString& name,
                                 const QString& columns)
{
    // Table and column names cannot be bound as parameters, so they are put into the text; the
    // code and the name are bound. The name is compared by the database as given, so callers pass
    // the spelling the row was stored with, which may differ in case from the live control's name.
    const QList<QVariantList> rows = FStore->rows(
        QStringLiteral("select %1 from %2 where designCode = ? and controlName = ?").arg(columns, table),
        {code, name});
    return rows.size() == 1 ? rows.constFirst() : QVariantList();
}

// Line edits edt_0, edt_1, … in the order given, a label among them; the
// focus chain as Qt makes it, in that order.
QList<QLineEdit*> TstRuntimeForm::addEdits(int count)
{
    QList<QLineEdit*> edits;
    for (int i = 0; i < count; ++i) {
        // The label comes after edt_0 and before edt_1, so with two edits or more it sits inside
        // the chain and shows whether it is wrongly counted as a stop. With a single edit no label
        // is made.
        if (i == 1) {
            auto* label = new QLabel(QStringLiteral("备注"), FForm.get());
            label->setObjectName(QStringLiteral("lbl_Note"));
        }
        edits << new QLineEdit(FForm.get());
        edits.last()->setObjectName(QStringLiteral("edt_%1").arg(i));
    }
    return edits;
}

// Where the control sits: what the form holds between itself and the control.
enum class TPlace { OnForm, InGroupInFrame, OnTabPage, InScrollArea };
// Lets the enum be stored in a test data column and fetched from it.
Q_DECLARE_METATYPE(TPlace)

void TstRuntimeForm::kindsRegisterAndApply_data()
{
    QTest::addColumn<TMaker>("make");
    // The designer class that the store has to hold for the control.
    QTest::addColumn<QString>("controlClass");
    QTest::addColumn<QString>("captionColumn"); // empty: the kind has no caption in the store
    QTest::addColumn<TPlace>("place");
    QTest::addColumn<int>("containers");        // registered containers round the control

    const struct
    {
        const char* tag;
        TMaker make;
        const char* controlClass;
        const char* captionColumn;
    } kinds[] = {
        {"label", captioned<QLabel>(QStringLiteral("客户名称")), "TLabel", "Caption"},
        {"check box", captioned<QCheckBox>(QStringLiteral("含税")), "TCheckBox", "Caption"},
        {"radio button", captioned<QRadioButton>(QStringLiteral("现金")), "TRadioButton", "Caption"},
        {"push button", captioned<QPushButton>(QStringLiteral("保存")), "TButton", "zdCaption"},
        {"tool button",
         [](QWidget* parent) {
             // QToolButton has no constructor that takes a text, so captioned cannot make one and
             // the text is set afterwards.
             auto* button = new QToolButton(parent);
             button->setText(QStringLiteral("打印"));
             return button;
         },
         "TFlatSpeedButton", "Caption"},
        {"line edit", plain<QLineEdit>(), "TEdit", ""},
        {"combo box", plain<QComboBox>(), "TComboBox", ""},
        {"date edit", plain<QDateEdit>(), "TDateTimePicker", ""},
        {"double spin box", plain<QDoubleSpinBox>(), "TcxCurrencyEdit", ""},
        {"spin box", plain<QSpinBox>(), "TcxSpinEdit", ""},
        {"plain text edit", plain<QPlainTextEdit>(), "TcxMemo", ""},
        {"group box", plain<QGroupBox>(), "TcxGroupBox", ""},
        {"class named by property", named("TcxButtonEdit"), "TcxButtonEdit", ""},
    };
    // Only the group box counts as a registered container. The frame, the tab widget, its pages
    // and the scroll area are given no object name in the test, and the number of added controls
    // shows that they are not registered.
    const struct
    {
        const char* tag;
        TPlace place;
        int containers;
    } places[] = {
        {"on the form", TPlace::OnForm, 0},
        {"in a group box in a frame", TPlace::InGroupInFrame, 1},
        {"on a tab page", TPlace::OnTabPage, 0},
        {"in a scroll area", TPlace::InScrollArea, 0},
    };
    // Each of the 13 kinds is tried in each of the 4 places, 52 rows in all, with tags such as
    // "label, on the form".
    for (const auto& kind : kinds)
        for (const auto& place : places)
            QTest::addRow("%s, %s", kind.tag, place.tag)
                << kind.make << QString::fromLatin1(kind.controlClass) << QString::fromLatin1(kind.captionColumn)
                << place.place << place.containers;
}

void TstRuntimeForm::kindsRegisterAndApply()
{
    QFETCH(TMaker, make);
    QFETCH(QString, controlClass);
    QFETCH(QString, captionColumn);
    QFETCH(TPlace, place);
    QFETCH(int, containers);
    const QString code = QStringLiteral("KINDS");

    // Each case below leaves in parent the widget that is to hold the control; on the form itself
    // it stays the form.
    QWidget* parent = FForm.get();
    switch (place) {
    case TPlace::OnForm: break;
    case TPlace::InGroupInFrame: {
        // The frame is no control, its contents are.
        auto* frame = new QFrame(parent);
        // The two offsets add up: the frame at 40,30 and the group box at 25,15 inside it put the
        // group's origin at 65,45 of the form. A control at 10,20 in the group is therefore
        // expected in the store at 75,65.
        frame->setGeometry(40, 30, 600, 360);
        auto* group = new QGroupBox(QStringLiteral("其他"), frame);
        group->setObjectName(QStringLiteral("gb_Outer"));
        group->setGeometry(25, 15, 500, 300);
        parent = group;
        break;
    }
    case TPlace::OnTabPage: {
        auto* tabs = new QTabWidget(parent);
        tabs->setGeometry(20, 20, 600, 360);
        tabs->addTab(new QWidget, QStringLiteral("基本"));
        // Made without a parent, since addTab takes the page over.
        parent = new QWidget;
        tabs->addTab(parent, QStringLiteral("其他"));
        // The first page added becomes the current one by itself, so the page that holds the
        // control has to be chosen.
        tabs->setCurrentIndex(1);
        break;
    }
    case TPlace::InScrollArea: {
        auto* scroll = new QScrollArea(parent);
        scroll->setGeometry(20, 20, 400, 300);
        // The scroll area takes this widget over in setWidget. Its 800 by 600 is larger than the
        // area, and it keeps that size because the area does not resize its widget unless told to.
        parent = new QWidget;
        parent->resize(800, 600);
        scroll->setWidget(parent);
        break;
    }
    }
    QWidget* control = make(parent);
    control->setObjectName(QStringLiteral("ctl"));
    control->setGeometry(10, 20, 90, 22);
    // Read before the registration: it is the caption the store should receive, and the one a kind
    // without a stored caption should still have after the apply.
    const QString codedCaption = captionOf(control);
    // The store holds places relative to the form, Qt holds them relative to the parent. This is
    // where the parent's origin lies in the form, and it is what has to be added to or taken from
    // a place to go from one to the other.
    const QPoint offset = parent->mapTo(FForm.get(), QPoint(0, 0));

    const RuntimeReport registered = vellmark::registerForm(FForm.get(), code, FStore->connectionString());
    QVERIFY2(registered.ok, qPrintable(describe(registered)));
    QVERIFY(registered.added.contains(QStringLiteral("ctl")));
    // The control itself, and gb_Outer where the control sits in the group box.
    QCOMPARE(registered.added.size(), 1 + containers);
    const QString columns = QStringLiteral("controlClass, controlLeft, controlTop, controlWidth, controlHeight, "
                                           "Visible, Caption, zdCaption");
    // A caption is expected in one column at most and the other has to be null. A push button
    // fills zdCaption and leaves Caption null, a check box does the reverse, and a line edit
    // leaves both null.
    const QVariantList coded{controlClass, 10 + offset.x(), 20 + offset.y(), 90, 22, 1,
                             captionColumn == QStringLiteral("Caption") ? QVariant(codedCaption) : QVariant(),
                             captionColumn == QStringLiteral("zdCaption") ? QVariant(codedCaption) : QVariant()};
    // Compares as text, because database drivers may return a number in another type than the int
    // written here. Whether a value is null is compared separately: a null also reads as an empty
    // text and would otherwise pass for an empty caption.
    const auto same = [](const QVariantList& a, const QVariantList& b) {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (a.at(i).isNull() != b.at(i).isNull() || a.at(i).toString() != b.at(i).toString())
                return false;
        return true;
    };
    // A first registration writes the same values twice, as the design that users change and as
    // the default that records the code. From here on the test changes the design row only.
    QVERIFY(same(row(QStringLiteral("SD_FormControl_Design_sub"), code, QStringLiteral("ctl"), columns), coded));
    QVERIFY(same(row(QStringLiteral("SD_FormControl_Default"), code, QStringLiteral("ctl"), columns), coded));

    // A user moves, sizes, hides and recaptions the control in the designer.
    FStore->exec(QStringLiteral("update SD_FormControl_Design_sub set controlLeft = ?, controlTop = ?, "
                                "controlWidth = ?, controlHeight = ?, Visible = 0, Caption = ?, zdCaption = ? "
                                "where designCode = ? and controlName = 'ctl'"),
                 {150 + offset.x(), 120 + offset.y(), 140, 30, QStringLiteral(" 新标题 "), QStringLiteral("新按钮"),
                  code});
    // The places were stored with the offset added, and the apply has to take it off again. In the
    // group box, a stored 215,165 comes back as 150,120 inside the group.
    const RuntimeReport applied = vellmark::applyForm(FForm.get(), code, FStore->connectionString());
    QVERIFY2(applied.ok, qPrintable(describe(applied)));
    QVERIFY(applied.applied.contains(QStringLiteral("ctl")));
    QCOMPARE(control->geometry(), QRect(150, 120, 140, 30));
    QVERIFY(control->isHidden());
    // The update filled both caption columns for every kind, so this shows that each kind reads
    // only its own column. It also shows that the spaces round the stored caption are dropped, and
    // that a kind without a caption column ignores both values.
    if (captionColumn == QStringLiteral("Caption"))
        QCOMPARE(captionOf(control), QStringLiteral("新标题"));
    else if (captionColumn == QStringLiteral("zdCaption"))
        QCOMPARE(captionOf(control), QStringLiteral("新按钮"));
    else
        QCOMPARE(captionOf(control), codedCaption);
}

void TstRuntimeForm::registerTakesTheFormAsCoded()
{
    const QString code = QStringLiteral("CODED");
    auto* first = new QLineEdit(FForm.get());
    first->setObjectName(QStringLiteral("edt_First"));
    auto* second = new QLineEdit(FForm.get());
    second->setObjectName(QStringLiteral("edt_Second"));
    auto* third = new QComboBox(FForm.get());
    third->setObjectName(QStringLiteral("cmb_Third"));
    // The two calls make the chain first, third, second, which differs from the order of creation.
    // That way the checks can tell a tab position taken from the chain from one taken from the
    // order of the children.
    QWidget::setTabOrder(first, third);
    QWidget::setTabOrder(third, second);
    auto* label = new QLabel(QStringLiteral("名称"), FForm.get());
    label->setObjectName(QStringLiteral("lbl_Name"));
    label->hide();
    // Not controls of the design: unnamed, excluded (with its contents), a
    // container without a class, Qt's own parts of a spin box.
    new QLineEdit(FForm.get());
    auto* excluded = new QGroupBox(FForm.get());
    excluded->setObjectName(QStringLiteral("gb_Private"));
    // The property shuts out the group box and what is inside it: neither gb_Private nor
    // edt_Private may appear in the report, although both have names.
    excluded->setProperty(vellmark::ExcludedProperty, true);
    (new QLineEdit(excluded))->setObjectName(QStringLiteral("edt_Private"));
    // A name alone does not make a plain frame a control, but it does not hide its contents
    // either: pnl_Plain is left out and spn_Inner is registered.
    auto* panel = new QFrame(FForm.get());
    panel->setObjectName(QStringLiteral("pnl_Plain"));
    auto* spin = new QSpinBox(panel);
    spin->setObjectName(QStringLiteral("spn_Inner"));

    const RuntimeReport report = vellmark::registerForm(FForm.get(), code, FStore->connectionString());
    QVERIFY2(report.ok, qPrintable(describe(report)));
    // The list follows the order in which the controls were created, not the tab order, so
    // edt_Second comes before cmb_Third.
    QCOMPARE(report.added, (QStringList{QStringLiteral("edt_First"), QStringLiteral("edt_Second"),
                                        QStringLiteral("cmb_Third"), QStringLiteral("lbl_Name"),
                                        QStringLiteral("spn_Inner")}));
    QVERIFY(report.orphaned.isEmpty());
    // A missing row would read as 0 here, as an empty list gives an invalid value and that
    // converts to 0. The check of the added names above is what proves that the rows exist.
    const auto tabOrder = [this, &code](const char* name) {
        return row(QStringLiteral("SD_FormControl_Design_sub"), code, QLatin1String(name),
                   QStringLiteral("tabOrder"))
            .value(0)
            .toInt();
    };
    QCOMPARE(tabOrder("edt_First"), 0);
    QCOMPARE(tabOrder("cmb_Third"), 1);
    QCOMPARE(tabOrder("edt_Second"), 2);
    QCOMPARE(tabOrder("spn_Inner"), 3);
    // A label is no stop of the Tab key and is stored with -1 instead of a position.
    QCOMPARE(tabOrder("lbl_Name"), -1);
    // Registered before it is shown, a control hidden in code is hidden, the
    // others visible.
    QCOMPARE(row(QStringLiteral("SD_FormControl_Design_sub"), code, QStringLiteral("lbl_Name"),
                 QStringLiteral("Visible")),
             QVariantList{0});
    QCOMPARE(row(QStringLiteral("SD_FormControl_Design_sub"), code, QStringLiteral("edt_First"),
                 QStringLiteral("Visible")),
             QVariantList{1});
    // The first registration also writes the header row, with the height that init gave the form.
    QCOMPARE(FStore->scalar(QStringLiteral("select ParentHeight from SD_FormControl_Design where designCode = ?"),
                            {code}),
             QVariant(420));
}

void TstRuntimeForm::registerKeepsCustomisedRowsAndReportsOrphans()
{
    const QString code = QStringLiteral("CUSTOMISED");
    // The header holds 333 while the form is 420 high, so a registration that wrote the height
    // again would be noticed at the end.
    FStore->insert(QStringLiteral("SD_FormControl_Design"),
                   {{QStringLiteral("designCode"), code}, {QStringLiteral("ParentHeight"), 333}});
    FStore->addControl(TTestStore::controlRow(code, QStringLiteral("lbl_Name"), QStringLiteral("TLabel"),
                                              {{QStringLiteral("controlLeft"), 300},
                                               {QStringLiteral("Caption"), QStringLiteral("客户全称")}}));
    // Stored with spaces round the name, while the report is expected to give the name without
    // them.
    FStore->addControl(TTestStore::controlRow(code, QStringLiteral(" edt_Gone "), QStringLiteral("TEdit")));
    // The live name differs from the stored lbl_Name only in case. It has to count as the same
    // control, so the registration may neither add a second row nor report the stored one as
    // orphaned.
    auto* label = new QLabel(QStringLiteral("客户"), FForm.get());
    label->setObjectName(QStringLiteral("LBL_NAME"));
    label->move(8, 8);
    (new QLineEdit(FForm.get()))->setObjectName(QStringLiteral("edt_New"));

    // The first pass adds edt_New. The second finds it in the store and adds nothing, but still
    // reports edt_Gone, since the row of an orphan is not removed.
    for (int pass = 0; pass < 2; ++pass) {
        const RuntimeReport report = vellmark::registerForm(FForm.get(), code, FStore->connectionString());
        QVERIFY2(report.ok, qPrintable(describe(report)));
        QCOMPARE(report.added, pass == 0 ? QStringList{QStringLiteral("edt_New")} : QStringList());
        QCOMPARE(report.orphaned, QStringList{QStringLiteral("edt_Gone")});
    }
    QCOMPARE(row(QStringLiteral("SD_FormControl_Design_sub"), code, QStringLiteral("lbl_Name"),
                 QStringLiteral("controlLeft, Caption")),
             (QVariantList{300, QStringLiteral("客户全称")}));
    // lbl_Name, edt_Gone and edt_New: the orphan is still there, and LBL_NAME has made no row of
    // its own.
    QCOMPARE(FStore->scalar(QStringLiteral("select count(*) from SD_FormControl_Design_sub where designCode = ?"),
                            {code}),
             QVariant(3));
    QCOMPARE(FStore->scalar(QStringLiteral("select ParentHeight from SD_FormControl_Design where designCode = ?"),
                            {code}),
             QVariant(333));
    // The defaults are the form as coded, written again at every registration.
    QCOMPARE(FStore->scalar(QStringLiteral("select count(*) from SD_FormControl_Default where designCode = ?"),
                            {code}),
             QVariant(2));
    // The default stands under the name as the design row spells it, lbl_Name, although the live
    // control is called LBL_NAME. Its values are those of the code, 8 and the short caption,
    // beside the user's 300 and longer caption in the design.
    QCOMPARE(row(QStringLiteral("SD_FormControl_Default"), code, QStringLiteral("lbl_Name"),
                 QStringLiteral("controlLeft, Caption")),
             (QVariantList{8, QStringLiteral("客户")}));
    // A caption changed in code has to reach the default at the next registration, while the
    // design row keeps what the user chose.
    label->setText(QStringLiteral("客户简称"));
    QVERIFY(vellmark::registerForm(FForm.get(), code, FStore->connectionString()).ok);
    QCOMPARE(row(QStringLiteral("SD_FormControl_Default"), code, QStringLiteral("lbl_Name"),
                 QStringLiteral("Caption")),
             QVariantList{QStringLiteral("客户简称")});
    // Only the pass that added a row records it, as the operating system's user; the defaults never.
    QCOMPARE(FStore->rows(QStringLiteral("select designCode, designKind, userName, writeKind, summary "
                                         "from SD_Design_Revision")),
             (QList<QVariantList>{{code, QStringLiteral("form"), OsUserName(), QStringLiteral("register"),
                                   QStringLiteral("新增 1 个控件")}}));
    // An added row is recorded column by column. Looking at controlClass alone gives one line for
    // each added control, here edt_New only, and its value is held as a quoted text.
    QCOMPARE(FStore->rows(QStringLiteral("select tableName, rowKey, changeKind, afterValue from SD_Design_Change "
                                         "where columnName = ?"),
                          {QStringLiteral("controlClass")}),
             (QList<QVariantList>{{QStringLiteral("SD_FormControl_Design_sub"), QStringLiteral("edt_New"),
                                   QStringLiteral("added"), QStringLiteral("\"TEdit\"")}}));
}

void TstRuntimeForm::applyTakesTabOrderFontColourAndKeepsRequiredVisible()
{
    const QString code = QStringLiteral("LOOKS");
    FStore->insert(QStringLiteral("SD_FormControl_Design"),
                   {{QStringLiteral("designCode"), code}, {QStringLiteral("ParentHeight"), 288}});
    // The rows below give edt_A position 2, edt_B 0 and edt_C 1, so Tab has to go B, C, A. As
    // coded, the chain runs A, B, C.
    QStringList names{QStringLiteral("edt_A"), QStringLiteral("edt_B"), QStringLiteral("edt_C")};
    QList<QLineEdit*> edits;
    for (const QString& name : names) {
        edits << new QLineEdit(FForm.get());
        edits.last()->setObjectName(name);
    }
    auto* label = new QLabel(QStringLiteral("必填"), FForm.get());
    label->setObjectName(QStringLiteral("lbl_Must"));
    FStore->addControl(TTestStore::controlRow(code, QStringLiteral("edt_A"), QStringLiteral("TEdit"),
                                              {{QStringLiteral("tabOrder"), 2}, {QStringLiteral("fontSize"), 15}}));
    FStore->addControl(TTestStore::controlRow(code, QStringLiteral("edt_B"), QStringLiteral("TEdit"),
                                              {{QStringLiteral("tabOrder"), 0}, {QStringLiteral("Visible"), 0},
                                               {QStringLiteral("isMust"), 1}}));
    FStore->addControl(TTestStore::controlRow(code, QStringLiteral("edt_C"), QStringLiteral("TEdit"),
                                              {{QStringLiteral("tabOrder"), 1}, {QStringLiteral("fontSize"), 0}}));
    FStore->addControl(TTestStore::controlRow(code, QStringLiteral("lbl_Must"), QStringLiteral("TLabel"),
                                              {{QStringLiteral("fontcolor"), 16711680}}));
    // Taken before the apply, because edt_C has a stored font size of 0, which means that the
    // control keeps the size it has.
    const int defaultPointSize = edits[2]->font().pointSize();

    const RuntimeReport report = vellmark::applyForm(FForm.get(), code, FStore->connectionString());
    QVERIFY2(report.ok, qPrintable(describe(report)));
    QCOMPARE(report.applied.size(), 4);
    QCOMPARE(tabCycleFrom(edits[1], edits), (QList<QLineEdit*>{edits[1], edits[2], edits[0]}));
    QCOMPARE(edits[0]->font().pointSize(), 15);
    QCOMPARE(edits[2]->font().pointSize(), defaultPointSize);
    // The row of edt_B says Visible 0 and isMust 1, and a required control is shown in spite of
    // it.
    QVERIFY(!edits[1]->isHidden());
    // The stored colour has red in its lowest byte and blue in its highest: 16711680 is 0xFF0000,
    // which is pure blue and not red.
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(FForm->height(), 288);
}

using TOrder = QList<int>;

void TstRuntimeForm::tabOrderByPosition_data()
{
    // The cases come from a shared table. Each gives the designer classes in build order, the
    // tabOrder of each, and the indices of the controls in the order Tab should visit them.
    TTabOrderCases::addRows();
}

void TstRuntimeForm::tabOrderByPosition()
{
    QFETCH(QStringList, classes);
    QFETCH(QVariantList, tabOrders);
    QFETCH(QList<int>, order);
    const QString code = QStringLiteral("PLACED");
    // Each control stands for its designer class; a label takes no place,
    // whatever its row says. The rows are inserted from the last control to
    // the first: the build order is that of the rows, not of the window's
    // children.
    const QList<QLineEdit*> edits = addEdits(int(classes.size()));
    // The built index counts from the last child back: of three edits, built 0 is edt_2 and built
    // 2 is edt_0. The same conversion is needed wherever an index of the test data meets the
    // edits.
    for (qsizetype built = 0; built < classes.size(); ++built)
        edits.at(edits.size() - 1 - built)->setProperty(vellmark::ClassProperty, classes.at(built));
    // Its row claims position 0, which would push the edits along if the label were counted.
    FStore->addControl(TTestStore::controlRow(code, QStringLiteral("lbl_Note"), QStringLiteral("TLabel"),
                                              {{QStringLiteral("tabOrder"), 0}}));
    for (qsizetype built = 0; built < classes.size(); ++built)
        FStore->addControl(TTestStore::controlRow(code, edits.at(edits.size() - 1 - built)->objectName(),
                                                  classes.at(built), {{QStringLiteral("tabOrder"), tabOrders.at(built)}}));

    const RuntimeReport report = vellmark::applyForm(FForm.get(), code, FStore->connectionString());
    QVERIFY2(report.ok, qPrintable(describe(report)));
    // The order column names controls by their build index, so it goes through the same reversal
    // as above before it is compared.
    QList<QLineEdit*> expected;
    for (const int at : order)
        expected << edits.at(edits.size() - 1 - at);
    // A ring has no first element of its own, so the walk starts at the control expected first.
    // Expected must not be empty, which means that each case has to name at least one control.
    QCOMPARE(tabCycleFrom(expected.first(), edits), expected);
}

void TstRuntimeForm::designedTabOrderIsApplied_data()
{
    QTest::addColumn<TOrder>("chain");    // the host's focus chain as coded
    QTest::addColumn<TOrder>("designed"); // the order numbered in the designer
    QTest::newRow("as built") << TOrder{0, 1, 2, 3} << TOrder{0, 1, 2, 3};
    QTest::newRow("reversed") << TOrder{0, 1, 2, 3} << TOrder{3, 2, 1, 0};
    QTest::newRow("last built goes first") << TOrder{0, 1, 2, 3} << TOrder{3, 0, 1, 2};
    QTest::newRow("first built goes last") << TOrder{0, 1, 2, 3} << TOrder{1, 2, 3, 0};
    QTest::newRow("two swapped") << TOrder{0, 1, 2, 3} << TOrder{0, 2, 1, 3};
    QTest::newRow("coded chain reversed, designed as built") << TOrder{3, 2, 1, 0} << TOrder{0, 1, 2, 3};
    // Read as a path: the code has Tab go edt_2, edt_0, edt_3, edt_1, and the design asks for
    // edt_1, edt_3, edt_0, edt_2.
    QTest::newRow("coded chain mixed") << TOrder{2, 0, 3, 1} << TOrder{1, 3, 0, 2};
}

void TstRuntimeForm::designedTabOrderIsApplied()
{
    QFETCH(TOrder, chain);
    QFETCH(TOrder, designed);
    const QString code = QStringLiteral("TABBED");
    const QList<QLineEdit*> edits = addEdits(int(chain.size()));
    // Turns a list of indices into the edits themselves: 3, 0, 1, 2 gives edt_3, edt_0, edt_1,
    // edt_2.
    const auto inOrder = [&edits](const TOrder& order) {
        QList<QLineEdit*> ordered;
        for (const int at : order)
            ordered << edits.at(at);
        return ordered;
    };
    // Links each control to the one before it, from the front to the back, since each setTabOrder
    // call moves its second widget to just behind the first. A list of one control changes
    // nothing.
    const auto setChain = [](const QList<QLineEdit*>& ordered) {
        for (qsizetype i = 1; i < ordered.size(); ++i)
            QWidget::setTabOrder(ordered.at(i - 1), ordered.at(i));
    };
    const QList<QLineEdit*> coded = inOrder(chain);
    setChain(coded);
    const RuntimeReport registered = vellmark::registerForm(FForm.get(), code, FStore->connectionString());
    QVERIFY2(registered.ok, qPrintable(describe(registered)));
    // Each control's tabOrder is its position along the coded chain, which
    // runs from the form and may enter the cycle of the edits anywhere.
    QList<int> positions;
    // Collected along the coded chain, so positions that rise by one from some point on, and wrap
    // round at most once, prove that the chain was stored as it was.
    for (const QLineEdit* edit : coded)
        positions << row(QStringLiteral("SD_FormControl_Design_sub"), code, edit->objectName(), QStringLiteral("tabOrder"))
                         .value(0)
                         .toInt();
    // Looks for the control that the numbering began with. Had the chain been entered at its third
    // control, the positions would read 2, 3, 0, 1; start would be 2, and reading round from there
    // gives 0, 1, 2, 3.
    const qsizetype start = positions.indexOf(0);
    QVERIFY(start >= 0);
    for (qsizetype position = 0; position < positions.size(); ++position)
        QCOMPARE(positions.at((start + position) % positions.size()), int(position));

    // Opened again, the window gets the chain it was registered with back.
    QList<QLineEdit*> scrambled = coded;
    // The live chain is turned round first, because without that the apply could do nothing and
    // the check would still hold.
    std::reverse(scrambled.begin(), scrambled.end());
    setChain(scrambled);
    RuntimeReport applied = vellmark::applyForm(FForm.get(), code, FStore->connectionString());
    QVERIFY2(applied.ok, qPrintable(describe(applied)));
    QCOMPARE(tabCycleFrom(coded.first(), edits), coded);

    // The designer writes each control's position in the designed order.
    for (qsizetype position = 0; position < designed.size(); ++position)
        FStore->exec(QStringLiteral("update SD_FormControl_Design_sub set tabOrder = ? "
                                    "where designCode = ? and controlName = ?"),
                     {int(position), code, edits.at(designed.at(position))->objectName()});
    // Applied to a window that already carries an earlier order, so the new one has to replace
    // that and not just add to it.
    applied = vellmark::applyForm(FForm.get(), code, FStore->connectionString());
    QVERIFY2(applied.ok, qPrintable(describe(applied)));
    const QList<QLineEdit*> expected = inOrder(designed);
    QCOMPARE(tabCycleFrom(expected.first(), edits), expected);
}

void TstRuntimeForm::applyLeavesControlsWithoutRowAlone()
{
    const QString code = QStringLiteral("ALONE");
    auto* edit = new QLineEdit(FForm.get());
    edit->setObjectName(QStringLiteral("edt_Unknown"));
    edit->setGeometry(5, 6, 70, 20);
    // The edit is hidden in code and has no row. It has to stay hidden at its place, and an empty
    // list of applied controls still counts as success.
    edit->hide();
    const RuntimeReport report = vellmark::applyForm(FForm.get(), code, FStore->connectionString());
    QVERIFY2(report.ok, qPrintable(describe(report)));
    QVERIFY(report.applied.isEmpty());
    QCOMPARE(edit->geometry(), QRect(5, 6, 70, 20));
    QVERIFY(edit->isHidden());
    QCOMPARE(FForm->height(), 420);
    // An apply only reads: it may not make a header row for a code that the store does not know.
    QCOMPARE(FStore->scalar(QStringLiteral("select count(*) from SD_FormControl_Design")), QVariant(0));
}

void TstRuntimeForm::applyTakesTheHeaderHeight_data()
{
    QTest::addColumn<QStringList>("rows"); // the names of the window's control rows

    // The height belongs to the header row and not to the control rows, so each case expects the
    // same 333, whether or not a row matches a live control.
    QTest::newRow("no control rows") << QStringList();
    QTest::newRow("rows of other controls") << QStringList{QStringLiteral("edt_Other")};
    QTest::newRow("a row of the control") << QStringList{QStringLiteral("edt_A")};
}

void TstRuntimeForm::applyTakesTheHeaderHeight()
{
    QFETCH(QStringList, rows);
    const QString code = QStringLiteral("HEIGHT");
    FStore->insert(QStringLiteral("SD_FormControl_Design"),
                   {{QStringLiteral("designCode"), code}, {QStringLiteral("ParentHeight"), 333}});
    for (const QString& name : rows)
        FStore->addControl(TTestStore::controlRow(code, name, QStringLiteral("TEdit")));
    (new QLineEdit(FForm.get()))->setObjectName(QStringLiteral("edt_A"));

    const RuntimeReport report = vellmark::applyForm(FForm.get(), code, FStore->connectionString());
    QVERIFY2(report.ok, qPrintable(describe(report)));
    // The form starts at 420, so 333 can only come from the header.
    QCOMPARE(FForm->height(), 333);
}

void TstRuntimeForm::applyMatchesNamesIgnoringCase_data()
{
    // Rows in the order they were written, each at a left of its own (10,
    // 20, …); the live controls' names and the left each should take, or
    // -1 for none.
    QTest::addColumn<QStringList>("rows");
    // Both lists run side by side: the n-th left belongs to the n-th live control, not to the n-th
    // row.
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<QList<int>>("lefts");

    QTest::newRow("other case") << QStringList{QStringLiteral("EDT_NAME")} << QStringList{QStringLiteral("edt_Name")}
                                << QList<int>{10};
    // Both rows fit the live name when case is ignored. The earlier one, with left 10, is taken
    // and the one with left 20 is not.
    QTest::newRow("first row of a name counts")
        << QStringList{QStringLiteral("edt_name"), QStringLiteral("EDT_NAME")} << QStringList{QStringLiteral("Edt_Name")}
        << QList<int>{10};
    QTest::newRow("letters beyond ASCII")
        << QStringList{QStringLiteral("ÄRGER"), QStringLiteral("Ärger_Ω")}
        << QStringList{QStringLiteral("ärger"), QStringLiteral("ärger_ω")} << QList<int>{10, 20};
    QTest::newRow("spaces round the name")
        << QStringList{QStringLiteral("edt_A")} << QStringList{QStringLiteral(" edt_A ")} << QList<int>{10};
    QTest::newRow("controls named alike take the same row")
        << QStringList{QStringLiteral("edt_A"), QStringLiteral("edt_B")}
        << QStringList{QStringLiteral("edt_a"), QStringLiteral("EDT_A"), QStringLiteral("edt_C")}
        << QList<int>{10, 10, -1};
    // The live controls come in the opposite order to the rows, so matching by position, or by
    // only part of the name, would give 10, 20 instead of 20, 10.
    QTest::newRow("names alike but for one letter")
        << QStringList{QStringLiteral("edt_1a"), QStringLiteral("edt_1b")}
        << QStringList{QStringLiteral("EDT_1B"), QStringLiteral("EDT_1A")} << QList<int>{20, 10};
}

void TstRuntimeForm::applyMatchesNamesIgnoringCase()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, controls);
    QFETCH(QList<int>, lefts);
    const QString code = QStringLiteral("CASES");
    // Row 0 gets left 10, row 1 left 20 and so on, so the left found on a control tells which row
    // it took.
    for (qsizetype i = 0; i < rows.size(); ++i)
        FStore->addControl(TTestStore::controlRow(code, rows.at(i), QStringLiteral("TEdit"),
                                                  {{QStringLiteral("controlLeft"), int(10 * (i + 1))}}));
    QList<QLineEdit*> edits;
    for (const QString& name : controls) {
        edits << new QLineEdit(FForm.get());
        edits.last()->setObjectName(name);
        // No row has a left of 3, so a control still at 3 was not touched.
        edits.last()->move(3, 3);
    }

    const RuntimeReport report = vellmark::applyForm(FForm.get(), code, FStore->connectionString());
    QVERIFY2(report.ok, qPrintable(describe(report)));
    // A left of -1 in the data stands for a control without a row, which is expected to be where
    // the test put it.
    for (qsizetype i = 0; i < edits.size(); ++i)
        QCOMPARE(edits.at(i)->x(), lefts.at(i) < 0 ? 3 : lefts.at(i));
    // The report counts live controls and not rows: in the case of controls named alike, edt_a and
    // EDT_A share one row and both are counted, edt_C is not, which makes 2.
    QCOMPARE(report.applied.size(), std::count_if(lefts.cbegin(), lefts.cend(), [](int left) { return left >= 0; }));
}

void TstRuntimeForm::applyKeepsValuesAtTheLimitsOnTheScreen_data()
{
    QTest::addColumn<QVariantList>("stored"); // controlLeft, controlTop, controlWidth, controlHeight, fontSize
    QTest::addColumn<QRect>("geometry");

    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    // Places and sizes beyond what Qt allows for a widget are cut to QWIDGETSIZE_MAX. Passing them
    // on as stored could overflow in the arithmetic on the rectangle.
    QTest::newRow("largest") << QVariantList{most, most, most, most, most}
                             << QRect(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // A negative place is cut to the limit on that side, but a width or height that is not
    // positive is no size at all, so the coded 70 by 20 stays.
    QTest::newRow("smallest") << QVariantList{least, least, least, least, least}
                              << QRect(-QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX, 70, 20);
    // Only the embedded store's integers hold more than 32 bits.
    if (TTestStore::defaultBackend() == TTestBackend::Sqlite)
        QTest::newRow("beyond 32 bits") << QVariantList{qint64(1) << 40, -(qint64(1) << 40), 0, -1, 0}
                                        << QRect(QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX, 70, 20);
}

void TstRuntimeForm::applyKeepsValuesAtTheLimitsOnTheScreen()
{
    QFETCH(QVariantList, stored);
    QFETCH(QRect, geometry);
    const QString code = QStringLiteral("LIMITS");
    auto* edit = new QLineEdit(FForm.get());
    edit->setObjectName(QStringLiteral("edt_Limit"));
    // The 70 by 20 set here is the size that the data expects back whenever the stored one is zero
    // or negative.
    edit->setGeometry(5, 6, 70, 20);
    FStore->addControl(TTestStore::controlRow(code, QStringLiteral("edt_Limit"), QStringLiteral("TEdit"),
                                              {{QStringLiteral("controlLeft"), stored[0]},
                                               {QStringLiteral("controlTop"), stored[1]},
                                               {QStringLiteral("controlWidth"), stored[2]},
                                               {QStringLiteral("controlHeight"), stored[3]},
                                               {QStringLiteral("fontSize"), stored[4]}}));
    // Read before the apply, to compare with when the stored font size is not positive.
    const int pointSize = edit->font().pointSize();
    const RuntimeReport report = vellmark::applyForm(FForm.get(), code, FStore->connectionString());
    QVERIFY2(report.ok, qPrintable(describe(report)));
    QCOMPARE(edit->geometry(), geometry);
    // For the largest stored size the test asks only that the font still has a positive point
    // size, not which one.
    QVERIFY(edit->font().pointSize() > 0);
    if (stored[4].toLongLong() <= 0)
        QCOMPARE(edit->font().pointSize(), pointSize);
}

void TstRuntimeForm::badInput_data()
{
    QTest::addColumn<bool>("nullForm");
    QTest::addColumn<QString>("code");
    // The data function runs before init has made the store, so the row can only say that the
    // test's store is meant; the test puts in the real connection string.
    QTest::addColumn<QString>("connection"); // "store": the test's store
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<QString>("registerError");
    QTest::addColumn<QString>("applyError"); // empty: apply works

    const QString store = QStringLiteral("store");
    QTest::newRow("no window") << true << "BAD" << store << false << "no window was given"
                               << "no window was given";
    // A code made of spaces and tabs only is refused like an empty one, by both calls.
    QTest::newRow("blank code") << false << " \t" << store << false << "the design code is blank"
                                << "the design code is blank";
    QTest::newRow("missing store file")
        << false << "BAD" << "Provider=SQLite;Data Source=/nonexistent/store.sqlite" << false
        << "cannot open the design store: 设计库文件不存在：/nonexistent/store.sqlite"
        << "cannot open the design store: 设计库文件不存在：/nonexistent/store.sqlite";
    QTest::newRow("unknown provider") << false << "BAD" << "Provider=Jet;Data Source=x" << false
                                      << "cannot open the design store: 连接字符串没有指明已知的设计库类型（Provider=）"
                                      << "cannot open the design store: 连接字符串没有指明已知的设计库类型（Provider=）";
    // Registering has to refuse this, since two controls would claim the same row. Applying works,
    // because there both controls can take one row. The message gives the second spelling, the one
    // that clashed.
    QTest::newRow("two controls of one name")
        << false << "BAD" << store << true << "two controls of the window are named EDT_Twice" << "";
}

void TstRuntimeForm::badInput()
{
    QFETCH(bool, nullForm);
    QFETCH(QString, code);
    QFETCH(QString, connection);
    QFETCH(bool, duplicate);
    QFETCH(QString, registerError);
    QFETCH(QString, applyError);
    if (connection == QStringLiteral("store"))
        connection = FStore->connectionString();
    (new QLineEdit(FForm.get()))->setObjectName(QStringLiteral("edt_Twice"));
    // The names differ in case and the second control sits in a group box, so the check has to
    // ignore case and cover the whole window, not only one level of it.
    if (duplicate) {
        auto* group = new QGroupBox(FForm.get());
        (new QLineEdit(group))->setObjectName(QStringLiteral("EDT_Twice"));
    }
    QWidget* form = nullForm ? nullptr : FForm.get();

    const RuntimeReport registered = vellmark::registerForm(form, code, connection);
    QVERIFY(!registered.ok);
    QCOMPARE(registered.error, registerError);
    QVERIFY(registered.added.isEmpty());
    const RuntimeReport applied = vellmark::applyForm(form, code, connection);
    // An empty expected error means that the apply should succeed, so a single column serves for
    // both results.
    QCOMPARE(applied.ok, applyError.isEmpty());
    QCOMPARE(applied.error, applyError);
    // Whatever the reason for the refusal, no control row may have been written, not even for the
    // first of the two controls that share a name.
    QCOMPARE(FStore->scalar(QStringLiteral("select count(*) from SD_FormControl_Design_sub")), QVariant(0));
}

void TstRuntimeForm::storeWithoutDefaultsTable()
{
    // A store made before the defaults table existed: register says so and
    // writes nothing; apply needs only the design.
    const QString code = QStringLiteral("OLDSTORE");
    FStore->exec(QStringLiteral("drop table SD_FormControl_Default"));
    FStore->addControl(TTestStore::controlRow(code, QStringLiteral("edt_Old"), QStringLiteral("TEdit")));
    // edt_Old has a design row and edt_New has none, so a registration that went ahead in spite of
    // the missing table would leave a second row.
    auto* edit = new QLineEdit(FForm.get());
    edit->setObjectName(QStringLiteral("edt_Old"));
    (new QLineEdit(FForm.get()))->setObjectName(QStringLiteral("edt_New"));

    const RuntimeReport registered = vellmark::registerForm(FForm.get(), code, FStore->connectionString());
    QVERIFY(!registered.ok);
    QCOMPARE(registered.error, QStringLiteral("the design store has no table SD_FormControl_Default; add it from "
                                              "this version's schema"));
    // The one row is that of edt_Old, put there by the test.
    QCOMPARE(FStore->scalar(QStringLiteral("select count(*) from SD_FormControl_Design_sub")), QVariant(1));
    QCOMPARE(FStore->scalar(QStringLiteral("select count(*) from SD_FormControl_Design")), QVariant(0));

    const RuntimeReport applied = vellmark::applyForm(FForm.get(), code, FStore->connectionString());
    QVERIFY2(applied.ok, qPrintable(describe(applied)));
    QCOMPARE(applied.applied, QStringList{QStringLiteral("edt_Old")});
    // The edit was given no geometry by the test. These are the values controlRow writes when the
    // caller does not set any others.
    QCOMPARE(edit->geometry(), QRect(30, 40, 120, 24));
}

void TstRuntimeForm::storeOfAnotherVersionIsRefused_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("error");
    // A store without the version table counts as version 1, and the message therefore asks for an
    // upgrade.
    QTest::newRow("without version table")
        << QStringLiteral("drop table SD_Store_Version")
        << QStringLiteral("设计库的版本为 1，本程序需要版本 2。请管理员运行 vellmark-store upgrade 升级设计库。");
    // Here the store is ahead of the program, so the message asks for a newer program and not for
    // an upgrade of the store.
    QTest::newRow("newer") << QStringLiteral("insert into SD_Store_Version (version) values (3)")
                           << QStringLiteral("设计库的版本为 3，比本程序需要的版本 2 新。请使用与设计库相配的新版本程序。");
}

void TstRuntimeForm::storeOfAnotherVersionIsRefused()
{
    QFETCH(QString, change);
    QFETCH(QString, error);
    FStore->exec(change);
    (new QLineEdit(FForm.get()))->setObjectName(QStringLiteral("edt_New"));
    // Both calls give the same message with nothing put in front of it, unlike a store that cannot
    // be opened.
    const RuntimeReport registered = vellmark::registerForm(FForm.get(), QStringLiteral("V"), FStore->connectionString());
    QVERIFY(!registered.ok);
    QCOMPARE(registered.error, error);
    // edt_New would have been added, so a count of 0 shows that the version is checked before the
    // first write.
    QCOMPARE(FStore->scalar(QStringLiteral("select count(*) from SD_FormControl_Design_sub")), QVariant(0));
    const RuntimeReport applied = vellmark::applyForm(FForm.get(), QStringLiteral("V"), FStore->connectionString());
    QCOMPARE(applied.error, error);
}

void TstRuntimeForm::failingRegistrationWritesNothing()
{
    // The store refuses the last statement of the registration: the header
    // row and the control rows written before it must go too.
    const QString code = QStringLiteral("ATOMIC");
    // Each database has its own way to write a trigger: SQLite takes the refusal in the trigger
    // itself, PostgreSQL needs a function for it. In SQLite raise(abort) undoes only the failing
    // statement, so the earlier rows disappear only if the registration rolls its transaction
    // back.
    if (FStore->backend() == TTestBackend::Sqlite) {
        FStore->exec(QStringLiteral("create trigger refuse_defaults before insert on SD_FormControl_Default "
                                    "when new.controlName = 'edt_Last' begin select raise(abort, 'refused'); end"));
    } else {
        FStore->exec(QStringLiteral("create function refuse_defaults() returns trigger language plpgsql as $$ "
                                    "begin if new.controlName = 'edt_Last' then raise exception 'refused'; end if; "
                                    "return new; end $$"));
        FStore->exec(QStringLiteral("create trigger refuse_defaults before insert on SD_FormControl_Default "
                                    "for each row execute function refuse_defaults()"));
    }
    (new QLineEdit(FForm.get()))->setObjectName(QStringLiteral("edt_First"));
    (new QLineEdit(FForm.get()))->setObjectName(QStringLiteral("edt_Last"));

    const RuntimeReport report = vellmark::registerForm(FForm.get(), code, FStore->connectionString());
    QVERIFY(!report.ok);
    // The store's reason, never the database's own text.
    QCOMPARE(report.error, QStringLiteral("registering the window failed: 数据库语句执行失败"));
    // The report may not list controls as added when their rows were rolled back.
    QVERIFY(report.added.isEmpty());
    // The revision table is included because the record of a change belongs to the same
    // transaction as the change.
    for (const char* table : {"SD_FormControl_Design", "SD_FormControl_Design_sub", "SD_FormControl_Default",
                              "SD_Design_Revision"})
        QCOMPARE(FStore->scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))), QVariant(0));
}

void TstRuntimeForm::busyStoreIsNoStoreWithoutDefaults()
{
    // Another program holds the store: a read that failed tells nothing of its tables.
    (new QLineEdit(FForm.get()))->setObjectName(QStringLiteral("edt_A"));
    // Declared outside the block so that the lock is released before the tables are counted.
    RuntimeReport report;
    {
        // Held for the length of the call only. A read that fails because of it must be reported
        // as a busy store, not taken as proof that the defaults table is missing.
        const TTestStore::TReadLock lock(*FStore);
        report = vellmark::registerForm(FForm.get(), QStringLiteral("BUSY"), FStore->connectionString());
    }
    QVERIFY(!report.ok);
    QCOMPARE(report.error,
             QStringLiteral("reading the design store failed: 设计库正忙：另一个用户或程序正在写入，请稍后再试"));
    QVERIFY(report.added.isEmpty());
    for (const char* table : {"SD_FormControl_Design", "SD_FormControl_Design_sub", "SD_FormControl_Default",
                              "SD_Design_Revision"})
        QCOMPARE(FStore->scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))), QVariant(0));
}

void TstRuntimeForm::designCodesListed()
{
    // W_HEAD exists only as a header and W_ROWS only as control rows. Both have to be listed, and
    // W_ROWS only once in spite of its two rows. The grid tables are treated the same way.
    FStore->insert(QStringLiteral("SD_FormControl_Design"), {{QStringLiteral("designCode"), QStringLiteral("W_HEAD")}});
    FStore->addControl(TTestStore::controlRow(QStringLiteral("W_ROWS"), QStringLiteral("edt_A"), QStringLiteral("TEdit")));
    FStore->addControl(TTestStore::controlRow(QStringLiteral("W_ROWS"), QStringLiteral("edt_B"), QStringLiteral("TEdit")));
    FStore->insert(QStringLiteral("SD_FormGrid_Main"), {{QStringLiteral("designCode"), QStringLiteral("G_MAIN")}});
    FStore->insert(QStringLiteral("SD_FormGrid_Design"), {{QStringLiteral("designCode"), QStringLiteral("G_COLS")}});

    const vellmark::DesignCodes codes = vellmark::listDesignCodes(FStore->connectionString());
    QVERIFY2(codes.ok, qPrintable(codes.error));
    // The codes come sorted: G_COLS is listed before G_MAIN although it was inserted after it.
    QCOMPARE(codes.forms, (QStringList{QStringLiteral("W_HEAD"), QStringLiteral("W_ROWS")}));
    QCOMPARE(codes.grids, (QStringList{QStringLiteral("G_COLS"), QStringLiteral("G_MAIN")}));

    // A store that cannot be opened gives its reason and two empty lists.
    const vellmark::DesignCodes none = vellmark::listDesignCodes(QStringLiteral("Provider=Jet"));
    QVERIFY(!none.ok);
    QCOMPARE(none.error, QStringLiteral("cannot open the design store: 连接字符串没有指明已知的设计库类型（Provider=）"));
    QVERIFY(none.forms.isEmpty() && none.grids.isEmpty());
}

void TstRuntimeForm::blankConnectionStringUsesTheSettings()
{
    // The settings name a SQL Server on a loopback port where nothing
    // listens, then, written again, on one that never answers: the attempt
    // arriving there shows that the call took the settings as they are now.
    quint16 closedPort = 0;
    {
        // Listening for a moment is how the test gets a port number from the system. The server is
        // closed at the end of the block, so a later attempt on that port is refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        closedPort = closed.serverPort();
    }
    // Stays open during the second call. It listens but sends no answer, so the call has to fail,
    // and the attempt itself is what the test looks for.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    // The settings are read from beside the program, so this is a real file in the directory of
    // the test and has to be removed again.
    const QString iniPath = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("FormDesign.INI"));
    // The file object goes out of scope when the lambda returns, which closes the file and writes
    // it out before the next call reads it.
    const auto writeSettings = [&](quint16 port) {
        QFile ini(iniPath);
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(QStringLiteral("[Connection]\nServer=\"127.0.0.1,%1\"\nCatalog=design\nUserID=sa\n").arg(port).toUtf8());
    };
    (new QLineEdit(FForm.get()))->setObjectName(QStringLiteral("edt_A"));

    writeSettings(closedPort);
    // Spaces and a tab count as no connection string at all, just as an empty text would.
    const RuntimeReport refused = vellmark::applyForm(FForm.get(), QStringLiteral("BLANK"), QStringLiteral(" \t "));
    writeSettings(probe.serverPort());
    const RuntimeReport report = vellmark::applyForm(FForm.get(), QStringLiteral("BLANK"), QStringLiteral(" \t "));
    // Removed before the first check, because a failing check leaves the function at once and the
    // file would then affect the tests that follow.
    QFile::remove(iniPath);
    QVERIFY(!refused.ok);
    QVERIFY(!report.ok);
    QVERIFY2(report.error.startsWith(QStringLiteral("cannot open the design store: ")), qPrintable(report.error));
    // The server object learns of the attempt only when its socket is looked at, so the test gives
    // it up to a second if nothing is pending yet.
    QVERIFY(probe.hasPendingConnections() || probe.waitForNewConnection(1000));
}

void TstRuntimeForm::sqlServerTakesTheDriverOfTheSettingsAtEachCall()
{
    // A SQL Server string takes its ODBC driver from the settings; naming one
    // that is not installed, then another, shows which each call used.
    const QString iniPath = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("FormDesign.INI"));
    // The string says which server to use but names no ODBC driver, which leaves the settings as
    // the place to take it from.
    const QString host = QStringLiteral("Provider=SQLOLEDB.1;Data Source=127.0.0.1,1;Initial Catalog=design;User ID=sa");
    (new QLineEdit(FForm.get()))->setObjectName(QStringLiteral("edt_A"));
    QStringList errors;
    for (const char* driver : {"Vellmark Missing Driver One", "Vellmark Missing Driver Two"}) {
        QFile ini(iniPath);
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(QByteArray("[Connection]\nOdbcDriver=") + driver + '\n');
        // Closed explicitly, since the call on the next line reads the file while this object is
        // still in scope.
        ini.close();
        errors << vellmark::applyForm(FForm.get(), QStringLiteral("DRIVER"), host).error;
    }
    QFile::remove(iniPath);
    // Each error names the driver written just before its call, so the settings of the first call
    // were not held over to the second.
    QVERIFY2(errors.at(0).contains(QStringLiteral("Vellmark Missing Driver One")), qPrintable(errors.at(0)));
    QVERIFY2(errors.at(1).contains(QStringLiteral("Vellmark Missing Driver Two")), qPrintable(errors.at(1)));
}

void TstRuntimeForm::connectionIsKeptAcrossCalls()
{
    const QString code = QStringLiteral("KEPT");
    (new QLineEdit(FForm.get()))->setObjectName(QStringLiteral("edt_A"));
    // Taken before the first call, as connections to the stores of earlier tests may still be
    // kept.
    const QStringList before = keptConnections();
    QVERIFY(vellmark::registerForm(FForm.get(), code, FStore->connectionString()).ok);
    const QStringList kept = keptConnections();
    // The store is new in this test, so the registration has to open exactly one connection.
    QCOMPARE(kept.size(), before.size() + 1);
    for (int call = 0; call < 3; ++call) {
        const RuntimeReport applied = vellmark::applyForm(FForm.get(), code, FStore->connectionString());
        QVERIFY2(applied.ok, qPrintable(describe(applied)));
        QCOMPARE(applied.applied, QStringList{QStringLiteral("edt_A")});
        QVERIFY(vellmark::listDesignCodes(FStore->connectionString()).ok);
        // The names are compared and not only the count, so a connection closed and opened again
        // under another name would be noticed. Applying and listing share the connection that the
        // registration opened.
        QCOMPARE(keptConnections(), kept);
    }
}

void TstRuntimeForm::registeredWindowIsRegisteredWithoutWriting()
{
    // Registered as coded already: the store refuses every write the
    // registration could make, and the registration does not notice.
    const QString code = QStringLiteral("AGAIN");
    FStore->addControl(TTestStore::controlRow(code, QStringLiteral("edt_Gone"), QStringLiteral("TEdit")));
    (new QLineEdit(FForm.get()))->setObjectName(QStringLiteral("edt_A"));
    (new QLabel(QStringLiteral("名称"), FForm.get()))->setObjectName(QStringLiteral("lbl_B"));
    // This first registration does write, and it has to come before the refusals are set up.
    QVERIFY(vellmark::registerForm(FForm.get(), code, FStore->connectionString()).ok);
    // Numbers the refusals so that their names differ: four tables and three kinds of write give
    // refuse_1 to refuse_12.
    int refusal = 0;
    for (const char* table : {"SD_FormControl_Design", "SD_FormControl_Design_sub", "SD_FormControl_Default",
                              "SD_Design_Revision"})
        for (const char* write : {"INSERT", "UPDATE", "DELETE"})
            FStore->refuse(QStringLiteral("refuse_%1").arg(++refusal),
                           QStringLiteral("BEFORE %1 ON %2").arg(QLatin1String(write), QLatin1String(table)));

    const RuntimeReport again = vellmark::registerForm(FForm.get(), code, FStore->connectionString());
    QVERIFY2(again.ok, qPrintable(describe(again)));
    QVERIFY(again.added.isEmpty());
    // The orphan is still reported, so the registration did read and compare and did not simply
    // return early.
    QCOMPARE(again.orphaned, QStringList{QStringLiteral("edt_Gone")});

    // A control coded otherwise than its default is written again.
    FForm->findChild<QLabel*>(QStringLiteral("lbl_B"))->setText(QStringLiteral("全称"));
    // Proves that the refusals work: the new caption makes the default differ from the code, so
    // the registration has to write and fails. Without this step the success above could also mean
    // that nothing was being refused.
    const RuntimeReport changed = vellmark::registerForm(FForm.get(), code, FStore->connectionString());
    QVERIFY(!changed.ok);
    QCOMPARE(changed.error, QStringLiteral("registering the window failed: 数据库语句执行失败"));
}

void TstRuntimeForm::defaultOfAControlNoLongerCodedIsRemoved()
{
    const QString code = QStringLiteral("DEFAULTS");
    (new QLineEdit(FForm.get()))->setObjectName(QStringLiteral("edt_A"));
    (new QLineEdit(FForm.get()))->setObjectName(QStringLiteral("edt_B"));
    QVERIFY(vellmark::registerForm(FForm.get(), code, FStore->connectionString()).ok);
    // A default for a control that the window does not have, as remains when a control is taken
    // out of the code.
    FStore->insert(QStringLiteral("SD_FormControl_Default"),
                   {{QStringLiteral("designCode"), code}, {QStringLiteral("controlName"), QStringLiteral("edt_Gone")}});

    const RuntimeReport again = vellmark::registerForm(FForm.get(), code, FStore->connectionString());
    QVERIFY2(again.ok, qPrintable(describe(again)));
    // Cleaning up the defaults adds nothing to the design, so the report lists no control.
    QVERIFY(again.added.isEmpty());
    const QList<QVariantList> defaults = FStore->rows(
        QStringLiteral("select controlName from SD_FormControl_Default where designCode = ? order by controlName"),
        {code});
    // edt_Gone has disappeared, while the defaults of the two controls still in the window have
    // stayed.
    QCOMPARE(defaults, (QList<QVariantList>{{QStringLiteral("edt_A")}, {QStringLiteral("edt_B")}}));
}

void TstRuntimeForm::threadEndClosesItsConnections()
{
    const QStringList before = keptConnections();
    bool listed = false;
    QStringList inThread;
    // The thread only stores its results and the checks are made after the wait, when the captured
    // variables are no longer written to. The names are read inside the thread because its
    // connection is gone once it ends.
    std::unique_ptr<QThread> thread(QThread::create([&] {
        listed = vellmark::listDesignCodes(FStore->connectionString()).ok;
        inThread = keptConnections();
    }));
    thread->start();
    QVERIFY(thread->wait(30000));
    QVERIFY(listed);
    // The thread opened a connection of its own, as nothing has used this store through the host
    // side before.
    QCOMPARE(inThread.size(), before.size() + 1);
    // The list is the same as before the thread ran, so its connection was closed and its name
    // removed with it.
    QCOMPARE(keptConnections(), before);
}

void TstRuntimeForm::droppedConnectionIsOpenedAgain()
{
    if (FStore->backend() == TTestBackend::Sqlite)
        QSKIP("a store file is never dropped");
    const QString code = QStringLiteral("DROPPED");
    FStore->addControl(TTestStore::controlRow(code, QStringLiteral("edt_A"), QStringLiteral("TEdit")));
    auto* edit = new QLineEdit(FForm.get());
    edit->setObjectName(QStringLiteral("edt_A"));
    // Opens the connection that is kept, and which the server will then end.
    QVERIFY(vellmark::applyForm(FForm.get(), code, FStore->connectionString()).ok);
    // Moved away from the designed geometry, so the second apply has to do real work for the last
    // check to hold.
    edit->setGeometry(0, 0, 10, 10);

    // The server ends the kept connection between two calls.
    QCOMPARE(FStore->scalar(QStringLiteral("select count(*) from (select pg_terminate_backend(pid, 10000) as gone "
                                           "from pg_stat_activity where datname = current_database() "
                                           "and pid <> pg_backend_pid()) ended where gone")),
             QVariant(1));
    // The count of 1 above says that exactly one other connection was ended. The call has to
    // notice the loss, open a new one and still succeed, without the host seeing an error.
    const RuntimeReport applied = vellmark::applyForm(FForm.get(), code, FStore->connectionString());
    QVERIFY2(applied.ok, qPrintable(describe(applied)));
    QCOMPARE(applied.applied, QStringList{QStringLiteral("edt_A")});
    QCOMPARE(edit->geometry(), QRect(30, 40, 120, 24));
}

void TstRuntimeForm::replacedStoreFileIsOpenedAgain()
{
    if (FStore->backend() != TTestBackend::Sqlite)
        QSKIP("a server has no store file");
    const QString code = QStringLiteral("RESTORED");
    FStore->addControl(TTestStore::controlRow(code, QStringLiteral("edt_A"), QStringLiteral("TEdit")));
    auto* edit = new QLineEdit(FForm.get());
    edit->setObjectName(QStringLiteral("edt_A"));
    // Opens the connection that is kept on the first file, where the row has the left of 30 that
    // controlRow gives it.
    QVERIFY(vellmark::applyForm(FForm.get(), code, FStore->connectionString()).ok);
    QCOMPARE(edit->pos(), QPoint(30, 40));

    // Another copy of the store is put in its place, as a restore does.
    TTestStore copy(TTestBackend::Sqlite);
    // The same control as in the first store, but with a left of 300, so the place it takes tells
    // which file was read.
    copy.addControl(TTestStore::controlRow(code, QStringLiteral("edt_A"), QStringLiteral("TEdit"),
                                           {{QStringLiteral("controlLeft"), 300}}));
    // QFile::copy does not overwrite an existing file, so the old one has to be removed first.
    QVERIFY(QFile::remove(FStore->path()));
    QVERIFY(QFile::copy(copy.path(), FStore->path()));
    const RuntimeReport applied = vellmark::applyForm(FForm.get(), code, FStore->connectionString());
    QVERIFY2(applied.ok, qPrintable(describe(applied)));
    // A connection still holding the removed file would read 30 again, so 300 shows that the file
    // now at the path was opened.
    QCOMPARE(edit->pos(), QPoint(300, 40));
}

QTEST_MAIN(TstRuntimeForm)
#include "tst_runtime_form.moc"
