// The library's windows in the language of the host's locale, or of the
// Language setting in "FormDesign.INI" over it: in English no Chinese
// character is left anywhere a user reads (texts, titles, tool tips,
// placeholders, list items, column headers, actions, menus, message boxes);
// in Chinese the texts show as written. CTest runs this test under an
// English, a Chinese and the C locale, and names the language that locale
// gives in VELLMARK_TEST_LOCALE_LANGUAGE ("en"; Chinese without it).
#include "THostLibrary.h"
#include "TModalResponder.h"
#include "TMouse.h"
#include "TTestStore.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// Opens the library's windows and message boxes under different language settings and collects the
// texts they hold, to check them for the expected language. A data row names a setting and a
// window or box; writeSetting() puts the setting into the INI file, and then a walker such as
// controlList() opens the window, reads it and closes it, returning a TSeen. The helpers in the
// unnamed namespace gather texts from properties, lists, headers and pop-up menus. One store and
// one library serve all rows, so the setting has to be written before each call and each walker
// has to close what it opened.
const QString FormCode = QStringLiteral("LANG_FORM");
const QString GridCode = QStringLiteral("LANG_GRID");
// This caption and the stored ones are in Latin letters, so a Chinese character found on a window
// can only come from the library's own texts.
const QString HostCaption = QStringLiteral("Sales order");

// Han characters, CJK punctuation and the full-width forms.
bool hasChinese(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // For example, 错 (U+9519) falls in the third range and the full-width ！ (U+FF01) in the
        // last, while an ellipsis (U+2026) is in none and does not count as Chinese.
        if ((u >= 0x3000 && u <= 0x303f) || (u >= 0x3400 && u <= 0x4dbf) || (u >= 0x4e00 && u <= 0x9fff)
            || (u >= 0xff00 && u <= 0xffef))
            return true;
    }
    return false;
}

// Every text property of the object (its name, its style sheet and the HTML
// of rich text, which names fonts, are no text a user reads), the items of a
// list, the column headers of a view.
void readTexts(const QObject* object, QStringList& texts)
{
    // The meta-object lists inherited properties as well, so a subclass yields the texts of
    // QWidget and its other bases too.
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QByteArrayView name(property.name());
        if (name == "objectName" || name == "styleSheet" || name == "html")
            continue;
        if (property.metaType() == QMetaType::fromType<QString>())
            texts << property.read(object).toString();
        else if (property.metaType() == QMetaType::fromType<QStringList>())
            texts << property.read(object).toStringList();
    }
    // Items are no properties of the combo box, so they are fetched one by one, including those
    // not currently selected.
    if (const auto* combo = qobject_cast<const QComboBox*>(object))
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    // Only headers are read, with their tool tips; the cells hold data from the store, which no
    // language setting changes. A view without a model has nothing to read.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(object); view && view->model())
        for (int column = 0; column < view->model()->columnCount(); ++column)
            for (int role : {Qt::DisplayRole, Qt::ToolTipRole})
                texts << view->model()->headerData(column, Qt::Horizontal, role).toString();
}

// What a user can read on a window and everything it holds.
QStringList readableTexts(const QWidget* window)
{
    QStringList texts;
    readTexts(window, texts);
    // findChildren searches the whole tree, so hidden widgets and actions owned by the window are
    // read as well.
    for (const QObject* child : window->findChildren<QObject*>())
        readTexts(child, texts);
    // A null and an empty string compare equal, so this drops both.
    texts.removeAll(QString());
    return texts;
}

// Actions need not be children of the menu that shows them, so they are read through the menu's
// own list, and submenus by recursion.
void readMenu(const QMenu* menu, QStringList& texts)
{
    readTexts(menu, texts);
    for (const QAction* action : menu->actions()) {
        readTexts(action, texts);
        if (action->menu())
            readMenu(action->menu(), texts);
    }
}

// Reads every pop-up menu as it shows, submenus included, and closes it.
class TMenuReader : public QObject
{
public:
    // A filter on the application sees the events of all widgets in this thread, so menus the
    // library creates are caught without knowing them.
    TMenuReader() { qApp->installEventFilter(this); }
    ~TMenuReader() override { qApp->removeEventFilter(this); }
    int fMenus = 0;
    QStringList fTexts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* menu = qobject_cast<QMenu*>(watched);
        // isWindow() leaves out a menu embedded in another widget, which does not pop up.
        if (event->type() == QEvent::Show && menu && menu->isWindow()) {
            ++fMenus;
            readMenu(menu, fTexts);
            // The Show event arrives while the menu is still opening, so the close is queued. It
            // runs in the next event loop, such as that of a menu's exec(), which then returns.
            QMetaObject::invokeMethod(menu, &QMenu::close, Qt::QueuedConnection);
        }
        // Nothing is swallowed: the menu goes on showing as usual.
        return false;
    }
};

void rightClick(QWidget* widget)
{
    // The button state passed last follows Qt's rule: on a press it includes the button, on a
    // release it no longer does.
    const QPoint at = TMouse::centreOf(widget);
    TMouse::send(widget, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    TMouse::send(widget, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
}

// The column menu of a view's header, as a right click on a header asks for it.
void openHeaderMenu(QWidget* window, const QString& viewName)
{
    QHeaderView* header = window->findChild<QTableView*>(viewName)->horizontalHeader();
    // Emitting the signal avoids real mouse input. The point lies two pixels inside the first
    // column: if that starts at 0, it is (2, 2).
    emit header->customContextMenuRequested(QPoint(header->sectionViewportPosition(0) + 2, 2));
}

} // namespace

class tst_Language : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void everyWindowSpeaksTheLanguage_data();
    void everyWindowSpeaksTheLanguage();
    void boxesSpeakTheLanguage_data();
    void boxesSpeakTheLanguage();
    void checkTypeIsStoredAsTheHostKnowsIt_data();
    void checkTypeIsStoredAsTheHostKnowsIt();

private:
    // What the window (or dialog) shows, with the menus it offers and the boxes it showed.
    struct TSeen
    {
        QStringList texts;
        // Counted so that a menu that fails to open is noticed, not silently left unread.
        int menus = 0;
        QList<TModalResponder::TMessage> messages;
    };
    using TDialogWork = std::function<void(QDialog*, TModalResponder&)>;

    static void addLanguageRows();
    // The language the row's setting, or else the locale, gives: "en" or "zh".
    static QString expectedLanguage(const QString& setting);
    static void writeSetting(const QString& setting);
    // An empty connection string stands for that of FStore.
    int32_t call(int kind, const QString& code, const QString& connectionString = {});
    // Opens the layout designer in the host's MDI area and starts a session.
    QWidget* startDesigning(THostMainWindow& host);

    TSeen controlList();
    TSeen formDesigner();
    // Opens the layout designer, starts a session and double-clicks the
    // surrogate, whose dialog work does what it likes and closes.
    TSeen designerDialog(const QString& surrogate, const TDialogWork& work);
    TSeen gridDesigner();
    TSeen gridDesignerModal();
    // Closes the MDI window of the host, and the layout designer's by discarding its session.
    static void closeChild(QMdiArea* area);
    static void discardSession(QWidget* designer);

    // Declared before FLibrary and so destroyed after it: the store has to outlast the library's
    // connection.
    std::unique_ptr<TTestStore> FStore;
    std::unique_ptr<THostLibrary> FLibrary;
};

void tst_Language::initTestCase()
{
    TMouse::quietenGrabWarnings();
    // The library keeps its connection for the life of the process: one store serves every case.
    FStore = std::make_unique<TTestStore>();
    FLibrary = std::make_unique<THostLibrary>();
    // The form has a label tied to an edit field, a hidden field and a required one. The cases
    // find these controls by name, so renaming one here means renaming it there.
    FStore->insert(QStringLiteral("SD_FormControl_Design"),
                   {{QStringLiteral("designCode"), FormCode}, {QStringLiteral("ParentHeight"), 300}});
    FStore->addControl(TTestStore::controlRow(FormCode, QStringLiteral("lblCustomer"), QStringLiteral("TLabel"),
                                              {{QStringLiteral("Caption"), QStringLiteral("Customer")}}));
    FStore->addControl(TTestStore::controlRow(FormCode, QStringLiteral("edtCustomer"), QStringLiteral("TcxTextEdit"),
                                              {{QStringLiteral("controlLeft"), 180},
                                               {QStringLiteral("fieldName"), QStringLiteral("CustName")},
                                               {QStringLiteral("LabelCtrlName"), QStringLiteral("lblCustomer")}}));
    FStore->addControl(TTestStore::controlRow(FormCode, QStringLiteral("edtNote"), QStringLiteral("TcxTextEdit"),
                                              {{QStringLiteral("controlTop"), 90}, {QStringLiteral("Visible"), 0}}));
    // isMust makes this the field that the "required field" box refuses to hide.
    FStore->addControl(TTestStore::controlRow(FormCode, QStringLiteral("edtAmount"), QStringLiteral("TcxTextEdit"),
                                              {{QStringLiteral("controlTop"), 130}, {QStringLiteral("isMust"), 1}}));
    // valid and addFlag are opposites: BillNo and Amount get 1 and 0, Brand gets 0 and 1, so the
    // grid has both sorts of row.
    const auto column = [this](const QString& name, int valid, int order) {
        FStore->insert(QStringLiteral("SD_FormGrid_Design"),
                       {{QStringLiteral("formId"), 0},
                        {QStringLiteral("designCode"), GridCode},
                        {QStringLiteral("ColumnName"), QStringLiteral("col") + name},
                        {QStringLiteral("fieldName"), name},
                        {QStringLiteral("caption"), name},
                        {QStringLiteral("oldCaption"), name},
                        {QStringLiteral("valid"), valid},
                        {QStringLiteral("addFlag"), 1 - valid},
                        {QStringLiteral("width"), 80},
                        {QStringLiteral("Visible"), 1},
                        {QStringLiteral("ColumnOrder"), order}});
    };
    column(QStringLiteral("BillNo"), 1, 1);
    column(QStringLiteral("Amount"), 1, 2);
    column(QStringLiteral("Brand"), 0, 3);
}

void tst_Language::cleanupTestCase()
{
    // The last row leaves a file that sets a language; it must not steer the next program started
    // from this directory.
    QFile::remove(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("FormDesign.INI")));
    // The library goes first, while the store it is connected to still exists.
    FLibrary.reset();
}

void tst_Language::cleanup()
{
    // Windows released with deleteLater would otherwise wait for an event loop and still be
    // counted by the check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_Language::addLanguageRows()
{
    QTest::addColumn<QString>("setting");
    // An empty setting means no INI file at all, so the locale decides.
    QTest::newRow("locale") << QString();
    QTest::newRow("setting en") << QStringLiteral("en");
    QTest::newRow("setting zh") << QStringLiteral("zh");
}

QString tst_Language::expectedLanguage(const QString& setting)
{
    if (!setting.isEmpty())
        return setting;
    // An unset variable reads as an empty string and so gives "zh".
    return qEnvironmentVariable("VELLMARK_TEST_LOCALE_LANGUAGE") == u"en" ? QStringLiteral("en")
                                                                          : QStringLiteral("zh");
}

void tst_Language::writeSetting(const QString& setting)
{
    QFile ini(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("FormDesign.INI")));
    if (setting.isEmpty()) {
        // Removing a file that does not exist merely returns false, so the first row needs no
        // special case.
        ini.remove();
        return;
    }
    // The file is closed and flushed when ini goes out of scope, before the caller opens a window.
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // As a user writes it by hand on Windows.
    ini.write(QStringLiteral("[Interface]\r\nLanguage = %1\r\n").arg(setting).toUtf8());
}

int32_t tst_Language::call(int kind, const QString& code, const QString& connectionString)
{
    THostLibrary::TCall call;
    call.kind = kind;
    call.connectionString = connectionString.isEmpty() ? FStore->connectionString() : connectionString;
    call.caption = HostCaption;
    call.designCode = code;
    return FLibrary->call(call);
}

// The session is left open: the caller ends it with discardSession or closeChild while the host
// still exists.
QWidget* tst_Language::startDesigning(THostMainWindow& host)
{
    call(dfkFormDesigner, FormCode);
    QWidget* window = host.mdiArea()->subWindowList().value(0)->widget();
    window->findChild<QToolButton*>(QStringLiteral("TBegin"))->click();
    return window;
}

void tst_Language::closeChild(QMdiArea* area)
{
    area->subWindowList().value(0)->close();
    // Carries out the pending deletion now, so the window is gone before the caller's host is.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_Language::discardSession(QWidget* designer)
{
    designer->findChild<QToolButton*>(QStringLiteral("TunSave"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

tst_Language::TSeen tst_Language::controlList()
{
    TSeen seen;
    TModalResponder responder;
    TMenuReader menus;
    // Set up before the call, because the call does not return until the dialog is closed; the
    // handler does the reading from inside it.
    responder.handleNextDialog([&seen](QDialog* window) {
        seen.texts = readableTexts(window);
        openHeaderMenu(window, QStringLiteral("Tv1"));
        window->reject();
    });
    call(dfkControlList, FormCode);
    // The menu texts are added only now, when the call is over and the reader has seen the menus.
    seen.texts << menus.fTexts;
    seen.menus = menus.fMenus;
    seen.messages = responder.messages;
    return seen;
}

tst_Language::TSeen tst_Language::formDesigner()
{
    TSeen seen;
    THostMainWindow host;
    host.show();
    TModalResponder responder;
    TMenuReader menus;
    call(dfkFormDesigner, FormCode);
    QWidget* window = host.mdiArea()->subWindowList().value(0)->widget();
    // Read once before the session starts and again afterwards, since starting it may change what
    // the window shows.
    seen.texts = readableTexts(window);
    window->findChild<QToolButton*>(QStringLiteral("TBegin"))->click();
    rightClick(window->findChild<QWidget*>(QStringLiteral("edtCustomer")));
    // Lets the menu appear and its queued close run before the count is taken.
    QCoreApplication::processEvents();
    seen.texts << readableTexts(window) << menus.fTexts;
    seen.menus = menus.fMenus;
    discardSession(window);
    // Copied after the session has ended, so a box shown on closing counts too.
    seen.messages = responder.messages;
    return seen;
}

tst_Language::TSeen tst_Language::designerDialog(const QString& surrogate, const TDialogWork& work)
{
    TSeen seen;
    THostMainWindow host;
    host.show();
    TModalResponder responder;
    QWidget* window = startDesigning(host);
    // The texts are read before the work runs, so they show the dialog as it opened.
    responder.handleNextDialog([&seen, &work, &responder](QDialog* dialog) {
        seen.texts = readableTexts(dialog);
        work(dialog, responder);
    });
    // The dialog opens inside the double click, so work has to close it for this line to return.
    TMouse::doubleClick(window->findChild<QWidget*>(surrogate));
    discardSession(window);
    seen.messages = responder.messages;
    return seen;
}

tst_Language::TSeen tst_Language::gridDesigner()
{
    TSeen seen;
    THostMainWindow host;
    host.show();
    TModalResponder responder;
    TMenuReader menus;
    call(dfkGridDesigner, GridCode);
    QWidget* window = host.mdiArea()->subWindowList().value(0)->widget();
    seen.texts = readableTexts(window);
    // Each of the two tables has a header menu of its own, which makes the two menus the data row
    // expects.
    openHeaderMenu(window, QStringLiteral("Tv1"));
    openHeaderMenu(window, QStringLiteral("Tv2"));
    seen.texts << menus.fTexts;
    seen.menus = menus.fMenus;
    closeChild(host.mdiArea());
    seen.messages = responder.messages;
    return seen;
}

tst_Language::TSeen tst_Language::gridDesignerModal()
{
    TSeen seen;
    TModalResponder responder;
    // This kind opens a dialog and needs no host window; rejecting it lets the call return.
    responder.handleNextDialog([&seen](QDialog* window) {
        seen.texts = readableTexts(window);
        window->reject();
    });
    call(dfkGridDesignerModal, GridCode);
    seen.messages = responder.messages;
    return seen;
}

void tst_Language::everyWindowSpeaksTheLanguage_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("menus");      // pop-up menus the walk opens
    QTest::addColumn<QString>("chinese"); // a text the window shows in Chinese,
    QTest::addColumn<QString>("english"); // and in English
    struct TWindow
    {
        const char* name;
        int menus;
        QString chinese;
        QString english;
    };
    // The menu counts must match what the walkers open: adding a right click to one means raising
    // its number here.
    const TWindow windows[] = {
        {"control list", 1, QStringLiteral("查询"), QStringLiteral("Query")},
        {"form designer", 1, QStringLiteral("开始设计"), QStringLiteral("Start Design")},
        {"caption dialog", 0, QStringLiteral("修改标签名称"), QStringLiteral("Change Label Caption")},
        {"control settings", 0, QStringLiteral("非空验证"), QStringLiteral("Must not be empty")},
        {"grid designer", 2, QStringLiteral("升序排序"), QStringLiteral("Sort Ascending")},
        {"modal grid designer", 0, QStringLiteral("未启用字段"), QStringLiteral("Unused fields")},
    };
    // Three settings by six windows give 18 rows, named like "locale, control list" or "en, grid
    // designer".
    for (const QString& setting : {QString(), QStringLiteral("en"), QStringLiteral("zh")})
        for (const TWindow& window : windows)
            QTest::addRow("%s, %s", setting.isEmpty() ? "locale" : qPrintable(setting), window.name)
                << setting << QString::fromLatin1(window.name) << window.menus << window.chinese << window.english;
}

void tst_Language::everyWindowSpeaksTheLanguage()
{
    QFETCH(QString, setting);
    QFETCH(QString, window);
    QFETCH(int, menus);
    QFETCH(QString, chinese);
    QFETCH(QString, english);
    // The library stays loaded across the rows, so it has to pick up the changed setting when the
    // next window opens.
    writeSetting(setting);

    const auto reject = [](QDialog* dialog, TModalResponder&) { dialog->reject(); };
    TSeen seen;
    // The names match those in the data rows. The last branch takes whatever is left, so a new
    // window needs a branch of its own.
    if (window == u"control list")
        seen = controlList();
    else if (window == u"form designer")
        seen = formDesigner();
    else if (window == u"caption dialog")
        seen = designerDialog(QStringLiteral("lblCustomer"), reject);
    else if (window == u"control settings")
        seen = designerDialog(QStringLiteral("edtCustomer"), reject);
    else if (window == u"grid designer")
        seen = gridDesigner();
    else
        seen = gridDesignerModal();

    // On a failure the text of the first box is printed; value(0) gives an empty message when
    // there is none.
    QVERIFY2(seen.messages.isEmpty(), qPrintable(seen.messages.value(0).text));
    // Without this check, a menu that never opened would pass as free of Chinese.
    QCOMPARE(seen.menus, menus);
    if (expectedLanguage(setting) == u"en") {
        // The expected text must be there as well, since an empty window would also hold no
        // Chinese.
        QVERIFY2(seen.texts.contains(english), qPrintable(seen.texts.join(u'|')));
        for (const QString& text : std::as_const(seen.texts))
            QVERIFY2(!hasChinese(text), qPrintable(text));
    } else {
        QVERIFY2(seen.texts.contains(chinese), qPrintable(seen.texts.join(u'|')));
        // Latin text as such is allowed here, as captions and object data contain it; only the
        // English counterpart must be missing.
        QVERIFY(!seen.texts.contains(english));
    }
}

void tst_Language::boxesSpeakTheLanguage_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("chinese"); // title, text, buttons
    QTest::addColumn<QStringList>("english");
    struct TBox
    {
        const char* name;
        QStringList chinese;
        QStringList english;
    };
    // Each list holds title, text and then the buttons in order, so "unsaved design" has four
    // entries and the others three.
    const TBox boxes[] = {
        {"connection failure",
         {QStringLiteral("错误"), QStringLiteral("数据库连接失败！"), QStringLiteral("确定")},
         {QStringLiteral("Error"), QStringLiteral("Database connection failed!"), QStringLiteral("OK")}},
        {"empty caption",
         {QStringLiteral("提示信息"), QStringLiteral("标签名称不能为空?"), QStringLiteral("确定")},
         {QStringLiteral("Information"), QStringLiteral("The label caption must not be empty."), QStringLiteral("OK")}},
        {"unsaved design",
         {QStringLiteral("提示信息"), QStringLiteral("您还未保存设计，是否保存设计?"), QStringLiteral("确定"),
          QStringLiteral("取消")},
         {QStringLiteral("Information"), QStringLiteral("The design has not been saved. Save it now?"),
          QStringLiteral("OK"), QStringLiteral("Cancel")}},
        {"required field",
         {QStringLiteral("警告信息"), QStringLiteral("必填字段不能隐藏！"), QStringLiteral("确定")},
         {QStringLiteral("Warning"), QStringLiteral("A required field cannot be hidden!"), QStringLiteral("OK")}},
    };
    for (const QString& setting : {QString(), QStringLiteral("en"), QStringLiteral("zh")})
        for (const TBox& box : boxes)
            QTest::addRow("%s, %s", setting.isEmpty() ? "locale" : qPrintable(setting), box.name)
                << setting << QString::fromLatin1(box.name) << box.chinese << box.english;
}

void tst_Language::boxesSpeakTheLanguage()
{
    QFETCH(QString, setting);
    QFETCH(QString, box);
    QFETCH(QStringList, chinese);
    QFETCH(QStringList, english);
    writeSetting(setting);
    QList<TModalResponder::TMessage> messages;
    if (box == u"connection failure") {
        TModalResponder responder;
        // The store's connection may already be open from an earlier row, yet a string naming
        // another store still has to fail.
        call(dfkControlList, FormCode, QStringLiteral("Provider=SQLite;Data Source=/nonexistent/store.sqlite"));
        messages = responder.messages;
    } else if (box == u"empty caption") {
        messages = designerDialog(QStringLiteral("lblCustomer"), [](QDialog* dialog, TModalResponder&) {
                       // Two blanks, not an empty string: the dialog has to treat them as no
                       // caption.
                       dialog->findChild<QLineEdit*>(QStringLiteral("edt_caption"))->setText(QStringLiteral("  "));
                       dialog->findChild<QPushButton*>(QStringLiteral("BtOk"))->click();
                       // The refused caption leaves the dialog open, so it is closed here.
                       dialog->reject();
                   }).messages;
    } else {
        THostMainWindow host;
        host.show();
        TModalResponder responder;
        QWidget* window = startDesigning(host);
        if (box == u"unsaved design") {
            // Moving a control by ten pixels makes the design differ from the saved one, which is
            // what brings up the question on closing.
            TMouse::drag(window->findChild<QWidget*>(QStringLiteral("edtAmount")), QPoint(10, 0));
            // The answer is set beforehand because the box appears, and waits, inside the close.
            responder.answerNext(QMessageBox::Cancel);
            closeChild(host.mdiArea());
        } else {
            // The click selects the control that the hide button then acts on.
            TMouse::click(window->findChild<QWidget*>(QStringLiteral("edtAmount")));
            window->findChild<QToolButton*>(QStringLiteral("Thide"))->click();
            discardSession(window);
        }
        messages = responder.messages;
    }
    QCOMPARE(messages.size(), 1);
    const TModalResponder::TMessage& shown = messages.constFirst();
    const QStringList expected = expectedLanguage(setting) == u"en" ? english : chinese;
    QCOMPARE(shown.title, expected.at(0));
    QCOMPARE(shown.text, expected.at(1));
    // mid(2) skips title and text: for "unsaved design" it leaves OK and Cancel, otherwise just
    // OK.
    QCOMPARE(shown.buttonTexts, expected.mid(2));
}

void tst_Language::checkTypeIsStoredAsTheHostKnowsIt_data()
{
    addLanguageRows();
}

void tst_Language::checkTypeIsStoredAsTheHostKnowsIt()
{
    QFETCH(QString, setting);
    writeSetting(setting);
    // Each row changes this value, so it is set back first; otherwise the next row would start
    // from what the last one stored.
    FStore->exec(QStringLiteral("update SD_FormControl_Design_sub set MustCheckType = ? where controlName = ?"),
                 {QStringLiteral("大于零验证"), QStringLiteral("edtCustomer")});
    QString shown;
    designerDialog(QStringLiteral("edtCustomer"), [&shown](QDialog* dialog, TModalResponder&) {
        auto* checkType = dialog->findChild<QComboBox*>(QStringLiteral("MustCheckType"));
        shown = checkType->currentText();
        // Chosen by position, because the visible text depends on the language. Entry 1 is the one
        // stored as 非空验证.
        checkType->setCurrentIndex(1);
        dialog->findChild<QToolButton*>(QStringLiteral("TEndDs"))->click();
    });
    // The display follows the language, but the stored value checked below is the Chinese one in
    // both. It is read after designerDialog has discarded the session, so the dialog's own save
    // must already have reached the store.
    const bool english = expectedLanguage(setting) == u"en";
    QCOMPARE(shown, english ? QStringLiteral("Must be greater than zero") : QStringLiteral("大于零验证"));
    QCOMPARE(FStore->scalar(QStringLiteral("select MustCheckType from SD_FormControl_Design_sub where controlName = ?"),
                            {QStringLiteral("edtCustomer")})
                 .toString(),
             QStringLiteral("非空验证"));
}

QTEST_MAIN(tst_Language)
#include "tst_language.moc"
