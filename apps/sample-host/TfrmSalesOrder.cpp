/*
 * Builds the sales order window in code: a head panel with controls at fixed coordinates, and
 * below it a grid with sample lines. The constructor creates everything, after which
 * registerAndApply() registers the head as a form and the grid as a grid, each under its own code.
 * applyDesign() then brings both to their stored designs and can run again at any time. Failures
 * are collected and returned as one text, empty on success.
 */
#include "TfrmSalesOrder.h"

#include "vellmark/Runtime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Creates a control owned by parent, with its object name and its geometry in the parent's
// coordinates. storeClass sets the class property where the Qt type alone does not tell: QLineEdit
// stands for both TcxButtonEdit and TcxTextEdit here. A null leaves the property unset. Returning
// T lets a call chain the control's own setters.
template<typename T>
T* place(QWidget* parent, const char* name, QRect geometry, const char* storeClass = nullptr)
{
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    if (storeClass)
        widget->setProperty(vellmark::ClassProperty, QString::fromLatin1(storeClass));
    return widget;
}

// The fixed width of 64 matches the columns of the head: a label at x 16 ends at 80, and its field
// starts at 84. Labels sit 4 pixels below the top of their field, for example 16 against 12.
QLabel* label(QWidget* parent, const char* name, const QString& text, QPoint at)
{
    QLabel* widget = place<QLabel>(parent, name, QRect(at, QSize(64, 16)));
    widget->setText(text);
    return widget;
}

// An empty list gives an empty text, which callers take as success.
QString problems(const QStringList& failures)
{
    return failures.join(QStringLiteral("; "));
}

} // namespace

TfrmSalesOrder::TfrmSalesOrder(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSalesOrder"));
    setWindowTitle(QStringLiteral("销售订单"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FHead = new QWidget(this);
    FHead->setObjectName(QStringLiteral("pnl_OrderHead"));
    // The head has no layout of its own, so its controls keep their coordinates when the window is
    // resized. The lowest row, the buttons at y 264 with height 25, ends at 289 and fits into 300.
    FHead->setFixedHeight(300);
    layout->addWidget(FHead);
    buildHead();
    // This must run before the next line, since it creates FLines.
    buildLines();
    // The stretch gives the grid the height that the fixed head leaves: at first 560 less 300, or
    // 260, less the layout's spacing.
    layout->addWidget(FLines, 1);
    resize(1180, 560);
}

void TfrmSalesOrder::buildHead()
{
    QWidget* h = FHead;
    label(h, "lbl_BillNo", QStringLiteral("单据编号*"), {16, 16});
    place<QLineEdit>(h, "edt_BillNo", {84, 12, 130, 22});
    label(h, "lbl_BillDate", QStringLiteral("订单日期"), {240, 16});
    auto* billDate = place<QDateEdit>(h, "dtp_BillDate", {308, 12, 130, 22});
    billDate->setCalendarPopup(true);
    billDate->setDate(QDate::currentDate());
    label(h, "lbl_Customer", QStringLiteral("客户名称"), {464, 16});
    auto* customer = place<QLineEdit>(h, "btn_Customer", {532, 12, 200, 22}, "TcxButtonEdit");
    customer->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    label(h, "lbl_Contact", QStringLiteral("联系人"), {16, 46});
    place<QLineEdit>(h, "txt_Contact", {84, 42, 130, 22}, "TcxTextEdit");
    label(h, "lbl_Phone", QStringLiteral("联系电话"), {240, 46});
    place<QLineEdit>(h, "txt_Phone", {308, 42, 130, 22}, "TcxTextEdit");
    label(h, "lbl_SalesMan", QStringLiteral("业务员"), {464, 46});
    auto* salesMan = place<QComboBox>(h, "cmb_SalesMan", {532, 42, 200, 22}, "TcxComboBox");
    salesMan->setEditable(true);
    salesMan->addItems({QStringLiteral("张伟"), QStringLiteral("李娜")});
    label(h, "lbl_Currency", QStringLiteral("币种"), {16, 76});
    place<QComboBox>(h, "cmb_Currency", {84, 72, 130, 22})
        ->addItems({QStringLiteral("人民币"), QStringLiteral("美元")});
    label(h, "lbl_Rate", QStringLiteral("汇率"), {240, 76});
    place<QDoubleSpinBox>(h, "cur_Rate", {308, 72, 130, 22})->setValue(1.0);
    label(h, "lbl_Delivery", QStringLiteral("交货日期"), {464, 76});
    place<QDateEdit>(h, "de_Delivery", {532, 72, 200, 22}, "TcxDateEdit")->setDate(QDate::currentDate().addDays(7));
    label(h, "lbl_Warehouse", QStringLiteral("出货仓库"), {16, 106});
    auto* warehouse = place<QComboBox>(h, "mru_Warehouse", {84, 102, 130, 22}, "TcxMRUEdit");
    warehouse->setEditable(true);
    label(h, "lbl_PayTerm", QStringLiteral("付款方式"), {240, 106});
    // Radio buttons with the same parent exclude each other. These two belong to the head and the
    // transport pair to its group box, so the payment and transport choices stay independent.
    place<QRadioButton>(h, "rb_Cash", {308, 104, 60, 18})->setText(QStringLiteral("现金"));
    place<QRadioButton>(h, "rb_Credit", {376, 104, 60, 18})->setText(QStringLiteral("月结"));
    label(h, "lbl_Qty", QStringLiteral("总数量"), {464, 106});
    place<QSpinBox>(h, "spn_Qty", {532, 102, 100, 22});
    label(h, "lbl_Amount", QStringLiteral("订单金额*"), {16, 136});
    // A QDoubleSpinBox stops at 99.99 by default, too low for an order amount.
    place<QDoubleSpinBox>(h, "cur_Amount", {84, 132, 130, 22})->setMaximum(1e9);
    place<QCheckBox>(h, "chk_Tax", {240, 134, 80, 18})->setText(QStringLiteral("含税价格"));
    place<QCheckBox>(h, "cxchk_Urgent", {330, 132, 90, 22}, "TcxCheckBox")->setText(QStringLiteral("加急订单"));
    label(h, "lbl_Discount", QStringLiteral("折扣率(%)"), {464, 136});
    place<QLineEdit>(h, "edt_Discount", {532, 132, 100, 22})->setText(QStringLiteral("100"));
    label(h, "lbl_Address", QStringLiteral("送货地址"), {16, 166});
    place<QPlainTextEdit>(h, "mem_Address", {84, 162, 354, 54});
    auto* transport = place<QGroupBox>(h, "rg_Transport", {464, 160, 130, 60}, "TRadioGroup");
    transport->setTitle(QStringLiteral("运输方式"));
    // Coordinates now count from the group box: with the box at (464, 160), this button appears at
    // (472, 178) in the head.
    place<QRadioButton>(transport, "rb_Road", {8, 18, 56, 18})->setText(QStringLiteral("汽运"));
    place<QRadioButton>(transport, "rb_Air", {66, 18, 56, 18})->setText(QStringLiteral("空运"));
    place<QGroupBox>(h, "gb_Other", {604, 160, 128, 60})->setTitle(QStringLiteral("其他"));
    label(h, "lbl_Remark", QStringLiteral("备注"), {16, 232});
    place<QLineEdit>(h, "txt_Remark", {84, 228, 354, 22}, "TcxTextEdit");
    auto* logo = place<QLabel>(h, "img_Logo", {760, 12, 64, 64}, "TImage");
    logo->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    logo->setAlignment(Qt::AlignCenter);
    auto* photo = place<QLabel>(h, "cximg_Photo", {760, 90, 64, 64}, "TcxImage");
    photo->setFrameShape(QFrame::Box);
    place<QToolButton>(h, "fsb_Print", {464, 264, 80, 25})->setText(QStringLiteral("打印"));
    place<QPushButton>(h, "btn_Save", {560, 264, 80, 25})->setText(QStringLiteral("保存"));
    place<QPushButton>(h, "btn_Cancel", {652, 264, 80, 25})->setText(QStringLiteral("取消"));
    // The hint is longer than a field label, so it is widened from the usual 64 pixels to 240.
    label(h, "lbl_Hint", QStringLiteral("带 * 或蓝色标签的项目必须录入"), {16, 270})->resize(240, 16);
    // The controls from here on are hidden explicitly, so showing the window does not reveal them.
    // They still exist as named children of the head, at x 850 and beyond, clear of the pictures
    // that end at 824.
    label(h, "lbl_Remark2", QStringLiteral("备注二"), {850, 16})->hide();
    place<QLineEdit>(h, "txt_Remark2", {918, 12, 200, 22}, "TcxTextEdit")->hide();
    label(h, "lbl_OldNo", QStringLiteral("原单号"), {850, 46})->hide();
    place<QLineEdit>(h, "edt_OldNo", {918, 42, 130, 22})->hide();
    place<QCheckBox>(h, "chk_Gift", {1070, 44, 80, 18})->hide();
}

void TfrmSalesOrder::buildLines()
{
    const QStringList fields{QStringLiteral("ItemCode"), QStringLiteral("ItemName"), QStringLiteral("Spec"),
                             QStringLiteral("Unit"),     QStringLiteral("Qty"),      QStringLiteral("Price"),
                             QStringLiteral("Amount"),   QStringLiteral("TaxRate"),  QStringLiteral("DeliveryDate")};
    // The view does not take ownership of its model, so the window is made the parent.
    FLinesModel = new QStandardItemModel(0, int(fields.size()), this);
    FLinesModel->setHorizontalHeaderLabels(fields);
    // Each line needs nine values in the order of fields. They are plain text and nothing is
    // calculated: the amount 2220.00 is written out as the product of 120 and 18.50.
    const QList<QStringList> lines{
        {QStringLiteral("A-1001"), QStringLiteral("不锈钢水杯"), QStringLiteral("500ml"), QStringLiteral("个"),
         QStringLiteral("120"), QStringLiteral("18.50"), QStringLiteral("2220.00"), QStringLiteral("13"),
         QStringLiteral("2026-12-20")},
        {QStringLiteral("B-2040"), QStringLiteral("保温饭盒"), QStringLiteral("三层"), QStringLiteral("套"),
         QStringLiteral("45"), QStringLiteral("66.00"), QStringLiteral("2970.00"), QStringLiteral("13"),
         QStringLiteral("2026-12-22")},
    };
    for (const QStringList& line : lines) {
        QList<QStandardItem*> items;
        for (const QString& value : line)
            items << new QStandardItem(value);
        // The model takes ownership of the items in the row.
        FLinesModel->appendRow(items);
    }
    FLines = new QTableView(this);
    FLines->setObjectName(QStringLiteral("grid_Detail"));
    FLines->setModel(FLinesModel);
    // Dragging a header changes only the visual order; the column numbers in the model stay the
    // same.
    FLines->horizontalHeader()->setSectionsMovable(true);
}

// The steps do not depend on each other's success: if the form cannot be registered, the grid
// still is, and the design is applied after that. Each failure adds to the text, joined by "; ".
QString TfrmSalesOrder::registerAndApply(const QString& connectionString)
{
    QStringList failures;
    const vellmark::RuntimeReport form = vellmark::registerForm(FHead, QLatin1String(FormCode), connectionString);
    if (!form.ok)
        failures << form.error;
    const vellmark::RuntimeReport grid = vellmark::registerGrid(FLines, QLatin1String(GridCode), connectionString);
    if (!grid.ok)
        failures << grid.error;
    if (const QString applied = applyDesign(connectionString); !applied.isEmpty())
        failures << applied;
    return problems(failures);
}

QString TfrmSalesOrder::applyDesign(const QString& connectionString)
{
    QStringList failures;
    // The head takes the designed height; the layout must let it.
    FHead->setMinimumHeight(0);
    // The limits are still equal from the last setFixedHeight(). With both at 300, a design that
    // resizes the head to 340 would be cut back to 300.
    FHead->setMaximumHeight(QWIDGETSIZE_MAX);
    const vellmark::RuntimeReport form = vellmark::applyForm(FHead, QLatin1String(FormCode), connectionString);
    // Fixes the height the head has now, so that the layout gives all further space to the grid.
    // This comes before the error check so that the head is fixed again even when applying failed.
    FHead->setFixedHeight(FHead->height());
    if (!form.ok)
        failures << form.error;
    const vellmark::RuntimeReport grid = vellmark::applyGrid(FLines, QLatin1String(GridCode), connectionString);
    if (!grid.ok)
        failures << grid.error;
    return problems(failures);
}
