#include "TSampleHostWindow.h"

#include "store/TConnectionString.h"
#include "store/TStoreConnection.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QToolBar>

namespace {

const QString CodesConnection = QStringLiteral("sample-host.codes");

QStringList queryCodes(const QSqlDatabase& db, const QString& sql)
{
    QStringList codes;
    QSqlQuery query(db);
    if (query.exec(sql))
        while (query.next())
            codes << query.value(0).toString();
    return codes;
}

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
{
    setWindowTitle(QStringLiteral("进销存管理系统 (Vellmark 示例宿主)"));
    setCentralWidget(FMdiArea);
    resize(1366, 800);
    if (FLibrary.load())
        FGetDllForm = reinterpret_cast<TGetDllFormProc>(FLibrary.resolve("GetDllForm"));
    buildMenus();
    loadDesignCodes();
}

TSampleHostWindow::~TSampleHostWindow()
{
    // The library's MDI windows must go before the library may be unloaded.
    delete FMdiArea;
    FMdiArea = nullptr;
    TStoreConnection::remove(CodesConnection);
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

    QMenu* design = menuBar()->addMenu(QStringLiteral("自定义(&C)"));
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
    // The host's own look-up takes the password the library takes for a server
    // string that has none.
    QString connection = FConnectionString;
    const TConnectionString parsed = TConnectionString::parse(connection);
    const QString password = qEnvironmentVariable("VELLMARK_DB_PASSWORD");
    if (parsed.backend() != TBackend::Sqlite && !parsed.contains(QStringLiteral("Password")) && !password.isEmpty())
        connection += u';' + TConnectionString::pair(QStringLiteral("Password"), password);
    if (!TStoreConnection::open(CodesConnection, connection).isEmpty()) {
        statusBar()->showMessage(QStringLiteral("无法读取设计代码"));
        return;
    }
    const QSqlDatabase db = QSqlDatabase::database(CodesConnection, false);
    FFormCodes->addItems(queryCodes(db, QStringLiteral("select distinct designCode from SD_FormControl_Design_sub "
                                                       "order by designCode")));
    FGridCodes->addItems(queryCodes(db, QStringLiteral("select designCode from SD_FormGrid_Main union "
                                                       "select designCode from SD_FormGrid_Design order by 1")));
}

void TSampleHostWindow::openSelected(int kind)
{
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
    if (const int index = codes->findText(designCode); index >= 0)
        codes->setCurrentIndex(index);
    const QString title = caption.isEmpty() ? defaultCaption(kind, designCode) : caption;
    const auto utf16 = [](const QString& text) { return reinterpret_cast<const char16_t*>(text.utf16()); };
    FGetDllForm(qApp, 0, kind, nullptr, utf16(FUserName), utf16(FConnectionString), utf16(title),
                utf16(designCode), 0);
}
