// A live window whose controls Qt layouts place: registered where the layouts
// put them, and given its design without the layouts undoing it.
#include "TTestStore.h"

#include "vellmark/Runtime.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using vellmark::RuntimeReport;

namespace {

QString describe(const RuntimeReport& report)
{
    return report.ok ? QStringLiteral("ok") : report.error;
}

// A customer window as a .ui file builds it: rows of a form layout, one of
// them with a label that is no control (it has no name), a group box with a
// grid layout, and a row of buttons in a box layout.
struct TCustomerWindow
{
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    QFormLayout* rows = new QFormLayout(form.get());
    QGroupBox* address = new QGroupBox(QStringLiteral("地址"));
    QGridLayout* grid = new QGridLayout(address);
    QLabel* phoneLabel = nullptr; // the row's label without a name

    TCustomerWindow()
    {
        form->setObjectName(QStringLiteral("frmCustomer"));
        rows->addRow(label("lbl_No", QStringLiteral("编号")), edit("edt_No"));
        rows->addRow(label("lbl_Name", QStringLiteral("名称")), edit("edt_Name"));
        rows->addRow(QStringLiteral("电话"), edit("edt_Phone"));
        phoneLabel = qobject_cast<QLabel*>(rows->labelForField(widget("edt_Phone")));
        address->setObjectName(QStringLiteral("gb_Address"));
        grid->addWidget(label("lbl_City", QStringLiteral("城市")), 0, 0);
        grid->addWidget(edit("edt_City"), 0, 1);
        grid->addWidget(label("lbl_Street", QStringLiteral("街道")), 1, 0);
        grid->addWidget(edit("edt_Street"), 1, 1);
        grid->addWidget(edit("edt_Zip"), 2, 1);
        rows->addRow(address);
        rows->addRow(label("lbl_Remark", QStringLiteral("备注")), edit("edt_Remark"));
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        for (const char* name : {"btn_Save", "btn_Close"}) {
            auto* button = new QPushButton(QStringLiteral("按钮"));
            button->setObjectName(QLatin1String(name));
            buttons->addWidget(button);
        }
        rows->addRow(buttons);
    }

    static QLabel* label(const char* name, const QString& text)
    {
        auto* label = new QLabel(text);
        label->setObjectName(QLatin1String(name));
        return label;
    }
    static QLineEdit* edit(const char* name)
    {
        auto* edit = new QLineEdit;
        edit->setObjectName(QLatin1String(name));
        return edit;
    }
    QWidget* widget(const char* name) const { return form->findChild<QWidget*>(QLatin1String(name)); }
    // Where a widget sits, relative to the window.
    QRect inForm(const QWidget* widget) const { return {widget->mapTo(form.get(), QPoint(0, 0)), widget->size()}; }
    QRect inForm(const char* name) const { return inForm(widget(name)); }
};

const char* const ControlNames[] = {"lbl_No",     "edt_No",     "lbl_Name", "edt_Name",   "edt_Phone",
                                    "gb_Address", "lbl_City",   "edt_City", "lbl_Street", "edt_Street",
                                    "edt_Zip",    "lbl_Remark", "edt_Remark", "btn_Save", "btn_Close"};

} // namespace

class TstRuntimeLayouts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void registerRecordsWhatTheLayoutsGive_data();
    void registerRecordsWhatTheLayoutsGive();
    void hidingAndCaptionsKeepTheLayouts_data();
    void hidingAndCaptionsKeepTheLayouts();
    void movedControlTakesItsContainerOutOfTheLayout_data();
    void movedControlTakesItsContainerOutOfTheLayout();
    void movedControlInTheGroupLeavesTheOuterLayout();

private:
    QRect stored(const QString& table, const char* name);
    void registerWindow();
    void apply();
    void setDesign(const char* name, const QString& assignments, const QVariantList& values);

    const QString FCode = QStringLiteral("CUSTOMER");
    std::unique_ptr<TTestStore> FStore;
    std::unique_ptr<TCustomerWindow> FWindow;
};

void TstRuntimeLayouts::init()
{
    FStore = std::make_unique<TTestStore>();
    FWindow = std::make_unique<TCustomerWindow>();
}

void TstRuntimeLayouts::cleanup()
{
    FWindow.reset();
    FStore.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

QRect TstRuntimeLayouts::stored(const QString& table, const char* name)
{
    const QList<QVariantList> rows = FStore->rows(
        QStringLiteral("select controlLeft, controlTop, controlWidth, controlHeight from %1 "
                       "where designCode = ? and controlName = ?")
            .arg(table),
        {FCode, QLatin1String(name)});
    if (rows.size() != 1)
        return {};
    const QVariantList& row = rows.constFirst();
    return {row.at(0).toInt(), row.at(1).toInt(), row.at(2).toInt(), row.at(3).toInt()};
}

void TstRuntimeLayouts::registerWindow()
{
    const RuntimeReport report = vellmark::registerForm(FWindow->form.get(), FCode, FStore->connectionString());
    QVERIFY2(report.ok, qPrintable(describe(report)));
    QCOMPARE(report.added.size(), qsizetype(std::size(ControlNames)));
}

void TstRuntimeLayouts::apply()
{
    const RuntimeReport report = vellmark::applyForm(FWindow->form.get(), FCode, FStore->connectionString());
    QVERIFY2(report.ok, qPrintable(describe(report)));
}

void TstRuntimeLayouts::setDesign(const char* name, const QString& assignments, const QVariantList& values)
{
    FStore->exec(QStringLiteral("update SD_FormControl_Design_sub set %1 where designCode = ? and controlName = ?")
                     .arg(assignments),
                 values + QVariantList{FCode, QLatin1String(name)});
}

void TstRuntimeLayouts::registerRecordsWhatTheLayoutsGive_data()
{
    QTest::addColumn<bool>("sized"); // the host gave the window a size before registering it
    QTest::addColumn<bool>("shown"); // the window is on the screen when it registers
    QTest::newRow("never sized, not shown") << false << false;
    QTest::newRow("sized, not shown") << true << false;
    QTest::newRow("sized, shown") << true << true;
}

void TstRuntimeLayouts::registerRecordsWhatTheLayoutsGive()
{
    QFETCH(bool, sized);
    QFETCH(bool, shown);
    QWidget* form = FWindow->form.get();
    if (sized)
        form->resize(520, 460);
    if (shown) {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }
    registerWindow();
    if (!shown) {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }
    // What the window shows is what was registered, as the design and as the defaults.
    for (const char* name : ControlNames) {
        QCOMPARE(stored(QStringLiteral("SD_FormControl_Design_sub"), name), FWindow->inForm(name));
        QCOMPARE(stored(QStringLiteral("SD_FormControl_Default"), name), FWindow->inForm(name));
    }
    QCOMPARE(FStore->scalar(QStringLiteral("select ParentHeight from SD_FormControl_Design where designCode = ?"),
                            {FCode}),
             QVariant(form->height()));
}

void TstRuntimeLayouts::hidingAndCaptionsKeepTheLayouts_data()
{
    QTest::addColumn<QStringList>("hidden"); // hidden by the design
    QTest::addColumn<QString>("rowLabel");   // hides too; empty: the form row's label that has no name
    QTest::addColumn<QString>("next");       // moves up into the place of the first hidden control
    QTest::newRow("form row, named label") << QStringList{QStringLiteral("edt_Name")} << "lbl_Name" << "edt_Phone";
    QTest::newRow("form row, unnamed label") << QStringList{QStringLiteral("edt_Phone")} << "" << "gb_Address";
    QTest::newRow("grid row") << QStringList{QStringLiteral("edt_Street"), QStringLiteral("lbl_Street")}
                              << "lbl_Street" << "edt_Zip";
}

void TstRuntimeLayouts::hidingAndCaptionsKeepTheLayouts()
{
    QFETCH(QStringList, hidden);
    QFETCH(QString, rowLabel);
    QFETCH(QString, next);
    QWidget* form = FWindow->form.get();
    form->resize(520, 460);
    registerWindow();
    const QRect hiddenAt = FWindow->inForm(qPrintable(hidden.constFirst()));
    const QRect remarkAt = FWindow->inForm("lbl_Remark");
    // A form row's named label keeps the visible row it was registered with:
    // it hides with its field all the same.
    for (const QString& name : hidden)
        setDesign(qPrintable(name), QStringLiteral("Visible = 0"), {});
    setDesign("lbl_Remark", QStringLiteral("Caption = ?, fontSize = ?"), {QStringLiteral("备注说明"), 14});

    for (int pass = 0; pass < 2; ++pass) {
        apply();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QVERIFY(FWindow->rows->isEnabled());
        QVERIFY(FWindow->grid->isEnabled());
        for (const QString& name : hidden)
            QVERIFY(FWindow->widget(qPrintable(name))->isHidden());
        QVERIFY((rowLabel.isEmpty() ? FWindow->phoneLabel : FWindow->widget(qPrintable(rowLabel)))->isHidden());
        // No gap: the next row starts where the hidden one did.
        QCOMPARE(FWindow->inForm(qPrintable(next)).top(), hiddenAt.top());
        auto* remark = qobject_cast<QLabel*>(FWindow->widget("lbl_Remark"));
        QCOMPARE(remark->text(), QStringLiteral("备注说明"));
        QCOMPARE(remark->font().pointSize(), 14);
        // The layout gives the larger caption its room.
        QVERIFY(remark->width() > remarkAt.width());
        form->hide();
    }
}

void TstRuntimeLayouts::movedControlTakesItsContainerOutOfTheLayout_data()
{
    // What the store holds of the window as registered; without it the design
    // is compared with where the layout puts the controls.
    QTest::addColumn<QString>("forget");
    QTest::newRow("compared with the registration") << QString();
    QTest::newRow("registration rows gone") << QStringLiteral("delete from SD_FormControl_Default");
    QTest::newRow("store without the defaults table") << QStringLiteral("drop table SD_FormControl_Default");
}

void TstRuntimeLayouts::movedControlTakesItsContainerOutOfTheLayout()
{
    QFETCH(QString, forget);
    QWidget* form = FWindow->form.get();
    form->resize(520, 460);
    registerWindow();
    if (!forget.isEmpty())
        FStore->exec(forget);
    QHash<QString, QRect> registered;
    for (const char* name : ControlNames)
        registered.insert(QLatin1String(name), FWindow->inForm(name));
    const QRect phoneLabelAt = FWindow->inForm(FWindow->phoneLabel);
    const QRect phoneAt = registered.value(QStringLiteral("edt_Phone"));
    const QRect moved(phoneAt.left() + 40, phoneAt.top() + 6, 150, phoneAt.height());
    setDesign("edt_Phone", QStringLiteral("controlLeft = ?, controlTop = ?, controlWidth = ?"),
              {moved.left(), moved.top(), moved.width()});
    setDesign("edt_Remark", QStringLiteral("Visible = 0"), {});

    // The second pass applies to a window whose container already left its layout.
    for (int pass = 0; pass < 2; ++pass) {
        apply();
        QVERIFY(!FWindow->rows->isEnabled());
        QVERIFY(FWindow->grid->isEnabled());
        form->resize(760, 620);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QCOMPARE(FWindow->inForm("edt_Phone"), moved);
        // The row's label, no control of the design, goes with its field.
        QCOMPARE(FWindow->inForm(FWindow->phoneLabel), phoneLabelAt.translated(40, 6));
        // Hidden in a container out of its layout, a control leaves its place empty.
        QVERIFY(FWindow->widget("edt_Remark")->isHidden());
        QVERIFY(FWindow->widget("lbl_Remark")->isHidden());
        for (const char* name : ControlNames)
            if (qstrcmp(name, "edt_Phone") != 0)
                QCOMPARE(FWindow->inForm(name), registered.value(QLatin1String(name)));
        form->hide();
        form->resize(520, 460);
    }

    // Registered again out of its layout, the window is registered as the layout had placed it.
    if (forget.isEmpty()) {
        const RuntimeReport again = vellmark::registerForm(form, FCode, FStore->connectionString());
        QVERIFY2(again.ok, qPrintable(describe(again)));
        QCOMPARE(stored(QStringLiteral("SD_FormControl_Default"), "edt_Phone"), phoneAt);
        QCOMPARE(stored(QStringLiteral("SD_FormControl_Default"), "lbl_No"), registered.value(QStringLiteral("lbl_No")));
    }

    // Without the move the container takes its layout back.
    setDesign("edt_Phone", QStringLiteral("controlLeft = ?, controlTop = ?, controlWidth = ?"),
              {phoneAt.left(), phoneAt.top(), phoneAt.width()});
    setDesign("edt_Remark", QStringLiteral("Visible = 1"), {});
    apply();
    QVERIFY(FWindow->rows->isEnabled());
    form->resize(760, 620);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QVERIFY(FWindow->inForm("edt_Phone").width() > phoneAt.width());
    QCOMPARE(FWindow->inForm("edt_Phone").topLeft(), phoneAt.topLeft());
}

void TstRuntimeLayouts::movedControlInTheGroupLeavesTheOuterLayout()
{
    QWidget* form = FWindow->form.get();
    form->resize(520, 460);
    registerWindow();
    const QRect groupAt = FWindow->inForm("gb_Address");
    const QRect zipAt = FWindow->inForm("edt_Zip");
    const QRect cityAt = FWindow->inForm("edt_City");
    const QRect nameAt = FWindow->inForm("edt_Name");
    const QRect remarkAt = FWindow->inForm("edt_Remark");
    // The zip code moves up beside the street; the row of the name above the
    // group box hides, and the outer layout closes the gap.
    const QRect zipMoved(zipAt.left() + 30, zipAt.top() - 10, 80, zipAt.height());
    setDesign("edt_Zip", QStringLiteral("controlLeft = ?, controlTop = ?, controlWidth = ?"),
              {zipMoved.left(), zipMoved.top(), zipMoved.width()});
    setDesign("edt_Name", QStringLiteral("Visible = 0"), {});

    for (int pass = 0; pass < 2; ++pass) {
        apply();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QVERIFY(FWindow->rows->isEnabled());
        QVERIFY(!FWindow->grid->isEnabled());
        const int rise = groupAt.top() - FWindow->inForm("gb_Address").top();
        QVERIFY(rise > 0);
        QCOMPARE(FWindow->inForm("edt_Phone").top(), nameAt.top());
        QCOMPARE(FWindow->inForm("edt_Remark").top(), remarkAt.top() - rise);
        // Inside the group box the design holds, wherever the box went.
        QCOMPARE(FWindow->inForm("edt_Zip"), zipMoved.translated(0, -rise));
        QCOMPARE(FWindow->inForm("edt_City"), cityAt.translated(0, -rise));
        form->hide();
    }
}

QTEST_MAIN(TstRuntimeLayouts)
#include "tst_runtime_layouts.moc"
