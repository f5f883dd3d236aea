/*
 * Runs an MDI frame with live business windows and opens the library's windows through one
 * function, GetDllForm, resolved at construction. Once a live window is open, a design reaches it
 * when it is activated, when the follower reports a save, or, for the last sales order, when the
 * modal grid designer returns. These paths end in applyDesign(), which reports in the status bar.
 * FLastLive is the sales order window last opened or activated, and is cleared when that window is
 * destroyed.
 */
#include "TSampleHostWindow.h"

#include "TDesignFollower.h"
#include "TfrmCustomer.h"
#include "TfrmSalesOrder.h"

#include "vellmark/Runtime.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>

namespace {

QString defaultCaption(int kind, const QString& code)
{
    switch (kind) {
    case dfkControlList: return QStringLiteral("窗口控件列表 - %1").arg(code);
    case dfkFormDesigner: return QStringLiteral("窗口界面自定义 - %1").arg(code);
    default: return QStringLiteral("表格设计 - %1").arg(code);
    }
}

} // namespace

TSampleHostWindow::TSampleHostWindow(const QString& libraryPath, const QString& connectionString,
                                     const QString& userName)
    : FLibrary(libraryPath)
    , FConnectionString(connectionString)
    , FUserName(userName)
    , FMdiArea(new QMdiArea(this))
    , FFollower(new TDesignFollower(connectionString, this))
{
    setWindowTitle(QStringLiteral("进销存管理系统 (Vellmark 示例宿主)"));
    setCentralWidget(FMdiArea);
    resize(1366, 800);
    // A failed load leaves FGetDllForm null and the host still starts. openWindow() tells the user
    // when a library window is asked for.
    if (FLibrary.load())
        FGetDllForm = reinterpret_cast<TGetDllFormProc>(FLibrary.resolve("GetDllForm"));
    // The order matters: buildMenus() creates the combo boxes that loadDesignCodes() fills.
    buildMenus();
    loadDesignCodes();
    connect(FMdiArea, &QMdiArea::subWindowActivated, this, &TSampleHostWindow::subWindowActivated);
}

TSampleHostWindow::~TSampleHostWindow()
{
    // The library's MDI windows must go before the library may be unloaded.
    delete FMdiArea;
    // Child widgets are otherwise deleted in the base destructor, after the members, so the
    // windows would outlive FLibrary. Deleting the area early also removes it from the child list,
    // so it is not deleted twice.
    FMdiArea = nullptr;
}

void TSampleHostWindow::closeEvent(QCloseEvent* event)
{
    FMdiArea->closeAllSubWindows();
    if (FMdiArea->subWindowList().isEmpty())
        event->accept();
    else
        event->ignore();
}

void TSampleHostWindow::buildMenus()
{
    QToolBar* codes = addToolBar(QStringLiteral("设计代码"));
    codes->addWidget(new QLabel(QStringLiteral(" 窗口: "), codes));
    FFormCodes = new QComboBox(codes);
    FFormCodes->setObjectName(QStringLiteral("formCodes"));
    FFormCodes->setMinimumContentsLength(18);
    codes->addWidget(FFormCodes);
    codes->addWidget(new QLabel(QStringLiteral("  表格: "), codes));
    FGridCodes = new QComboBox(codes);
    FGridCodes->setObjectName(QStringLiteral("gridCodes"));
    FGridCodes->setMinimumContentsLength(18);
    codes->addWidget(FGridCodes);

    QMenu* business = menuBar()->addMenu(QStringLiteral("业务(&B)"));
    business->addAction(QStringLiteral("销售订单"), this, &TSampleHostWindow::openSalesOrder);
    business->addAction(QStringLiteral("客户资料"), this, &TSampleHostWindow::openCustomer);

    QMenu* design = menuBar()->addMenu(QStringLiteral("自定义(&C)"));
    // The first two entries design the open business window; the four after the separator use the
    // code selected in the toolbar.
    design->addAction(QStringLiteral("当前窗口界面设计"), this, [this] { designLiveWindow(dfkFormDesigner); });
    design->addAction(QStringLiteral("当前窗口表格设计"), this, [this] { designLiveWindow(dfkGridDesigner); });
    design->addSeparator();
    design->addAction(QStringLiteral("窗口控件列表"), this, [this] { openSelected(dfkControlList); });
    design->addAction(QStringLiteral("窗口界面设计"), this, [this] { openSelected(dfkFormDesigner); });
    design->addAction(QStringLiteral("表格列设计 (对话框)"), this, [this] { openSelected(dfkGridDesignerModal); });
    design->addAction(QStringLiteral("表格列设计"), this, [this] { openSelected(dfkGridDesigner); });
    design->addSeparator();
    design->addAction(QStringLiteral("退出(&X)"), this, &QWidget::close);

    QMenu* windows = menuBar()->addMenu(QStringLiteral("窗口(&W)"));
    windows->addAction(QStringLiteral("层叠"), FMdiArea, &QMdiArea::cascadeSubWindows);
    windows->addAction(QStringLiteral("平铺"), FMdiArea, &QMdiArea::tileSubWindows);
    windows->addAction(QStringLiteral("全部关闭"), FMdiArea, &QMdiArea::closeAllSubWindows);
}

void TSampleHostWindow::loadDesignCodes()
{
    const vellmark::DesignCodes codes = vellmark::listDesignCodes(FConnectionString);
    if (!codes.ok) {
        statusBar()->showMessage(QStringLiteral("无法读取设计代码：%1").arg(codes.error));
        return;
    }
    FFormCodes->addItems(codes.forms);
    FGridCodes->addItems(codes.grids);
}

void TSampleHostWindow::openSelected(int kind)
{
    // The control list and the form designer work on form codes, both grid designers on grid
    // codes.
    const QComboBox* codes = (kind == dfkControlList || kind == dfkFormDesigner) ? FFormCodes : FGridCodes;
    openWindow(kind, codes->currentText());
}

void TSampleHostWindow::openWindow(int kind, const QString& designCode, const QString& caption)
{
    if (!FGetDllForm) {
        QMessageBox::critical(this, windowTitle(), QStringLiteral("无法加载 Vellmark 库：%1").arg(libraryError()));
        return;
    }
    QComboBox* codes = (kind == dfkControlList || kind == dfkFormDesigner) ? FFormCodes : FGridCodes;
    // findText() gives -1 for a code the box does not hold. The box then keeps its selection, and
    // the window is still opened for the code that was passed in.
    if (const int index = codes->findText(designCode); index >= 0)
        codes->setCurrentIndex(index);
    const QString title = caption.isEmpty() ? defaultCaption(kind, designCode) : caption;
    // The pointer refers to the string's own buffer and is valid only while that string lives
    // unchanged. This is why title is a named local: it lasts until GetDllForm returns.
    const auto utf16 = [](const QString& text) { return reinterpret_cast<const char16_t*>(text.utf16()); };
    FGetDllForm(qApp, 0, kind, nullptr, utf16(FUserName), utf16(FConnectionString), utf16(title),
                utf16(designCode), 0);
    // The modal grid designer has closed: what it saved shows at once.
    if (kind == dfkGridDesignerModal && FLastLive)
        applyDesign(FLastLive);
}

TfrmSalesOrder* TSampleHostWindow::openSalesOrder()
{
    auto* order = new TfrmSalesOrder;
    order->setAttribute(Qt::WA_DeleteOnClose);
    // The text is kept until the end, so the window still opens and is followed when registering
    // or applying fails.
    const QString problem = order->registerAndApply(FConnectionString);
    QMdiSubWindow* window = FMdiArea->addSubWindow(order);
    window->resize(order->size());
    window->show();
    FLastLive = order;
    // Only the address is compared, as the order is already being destroyed. If a second order
    // window has become FLastLive, closing the first leaves it in place.
    connect(order, &QObject::destroyed, this, [this, order] {
        if (FLastLive == order)
            FLastLive = nullptr;
    });
    // The callback captures a plain pointer, which holds because the follower drops its entry when
    // the order is destroyed.
    FFollower->follow(order, {QLatin1String(TfrmSalesOrder::FormCode), QLatin1String(TfrmSalesOrder::GridCode)},
                      [this, order] {
                          applyDesign(order);
                          emit liveWindowFollowed();
                      });
    // The status bar shows one message at a time, so a problem with the window itself goes before
    // one with the watching.
    if (!problem.isEmpty())
        statusBar()->showMessage(QStringLiteral("销售订单：%1").arg(problem));
    else if (!FFollower->problem().isEmpty())
        statusBar()->showMessage(QStringLiteral("销售订单不会随设计的保存而更新：%1").arg(FFollower->problem()));
    return order;
}

TfrmCustomer* TSampleHostWindow::openCustomer()
{
    auto* customer = new TfrmCustomer;
    customer->setAttribute(Qt::WA_DeleteOnClose);
    const QString problem = customer->registerAndApply(FConnectionString);
    // Read this before the window joins the MDI area, where the subwindow's layout may change its
    // size.
    const QSize designed = customer->size();
    QMdiSubWindow* window = FMdiArea->addSubWindow(customer);
    window->show();
    // Adds what the content lacks, so that the frame is allowed for. If 500x400 is wanted and a
    // 496x396 subwindow shows 480x360 of content, the result is 516x436, which keeps 16 and 36 for
    // the frame. show() must come first so that the sizes are real.
    window->resize(window->size() + designed - customer->size());
    FFollower->follow(customer, {QLatin1String(TfrmCustomer::FormCode)}, [this, customer] {
        applyDesign(customer);
        emit liveWindowFollowed();
    });
    if (!problem.isEmpty())
        statusBar()->showMessage(QStringLiteral("客户资料：%1").arg(problem));
    return customer;
}

void TSampleHostWindow::designLiveWindow(int kind)
{
    const QMdiSubWindow* active = FMdiArea->activeSubWindow();
    // A customer window has no grid code and is never stored in FLastLive, so it is found through
    // the active subwindow, and only for the form designer. The other cases go to the last sales
    // order window.
    if (kind == dfkFormDesigner && active && qobject_cast<TfrmCustomer*>(active->widget())) {
        openWindow(kind, QLatin1String(TfrmCustomer::FormCode));
        return;
    }
    if (!FLastLive) {
        QMessageBox::information(this, windowTitle(), QStringLiteral("请先打开一个业务窗口。"));
        return;
    }
    openWindow(kind, QLatin1String(kind == dfkFormDesigner ? TfrmSalesOrder::FormCode : TfrmSalesOrder::GridCode));
}

void TSampleHostWindow::subWindowActivated(QMdiSubWindow* window)
{
    // The pointer is null when no subwindow is active. FLastLive is kept then, and also while a
    // designer is the active window, so designLiveWindow() still has its target.
    if (auto* order = window ? qobject_cast<TfrmSalesOrder*>(window->widget()) : nullptr) {
        FLastLive = order;
        applyDesign(order);
    }
    if (auto* customer = window ? qobject_cast<TfrmCustomer*>(window->widget()) : nullptr)
        applyDesign(customer);
}

void TSampleHostWindow::applyDesign(TfrmCustomer* customer)
{
    const QString problem = customer->applyDesign(FConnectionString);
    statusBar()->showMessage(problem.isEmpty() ? QStringLiteral("客户资料已按设计显示")
                                               : QStringLiteral("客户资料：%1").arg(problem));
}

void TSampleHostWindow::applyDesign(TfrmSalesOrder* order)
{
    const QString problem = order->applyDesign(FConnectionString);
    statusBar()->showMessage(problem.isEmpty() ? QStringLiteral("销售订单已按设计显示")
                                               : QStringLiteral("销售订单：%1").arg(problem));
}
