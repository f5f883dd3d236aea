// GetDllForm as a host calls it: which window each kind opens, and how open
// windows are reused.
#include "THostLibrary.h"
#include "TModalResponder.h"
#include "TTestStore.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

// Opens windows through the library's entry point and checks what the host then sees: an MDI
// child, a modal dialog, an error box or an older window brought forward. Each case makes its
// calls through open(), which fills in a TCall with the string of the shared FStore.
// THostMainWindow supplies the MDI area and lives only as long as its case, while TModalResponder
// records boxes and dialogs. The library and the store are shared by all cases, so cleanup()
// removes the windows left between them.
class tst_EntryWindows : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void mdiKindsWithoutMainWindowShowOneError_data();
    void mdiKindsWithoutMainWindowShowOneError();
    void mdiKindOpensMaximisedChild_data();
    void mdiKindOpensMaximisedChild();
    void mdiKindBringsOpenWindowToFront_data();
    void mdiKindBringsOpenWindowToFront();
    void modalGridKindReusesOpenGridWindow();
    void nestedControlListDoesNothing();

private:
    // The defaults serve cases where caption and code do not matter.
    int32_t open(int kind, const QString& caption = QStringLiteral("窗口"), const QString& code = QStringLiteral("X"));

    THostLibrary FHost;
    TTestStore FStore;
};

int32_t tst_EntryWindows::open(int kind, const QString& caption, const QString& code)
{
    THostLibrary::TCall call;
    call.kind = kind;
    call.connectionString = FStore.connectionString();
    call.caption = caption;
    call.designCode = code;
    return FHost.call(call);
}

void tst_EntryWindows::cleanup()
{
    // topLevelWidgets returns a list of its own, so deleting the widgets does not change the list
    // being walked.
    qDeleteAll(QApplication::topLevelWidgets());
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_EntryWindows::mdiKindsWithoutMainWindowShowOneError_data()
{
    QTest::addColumn<int>("kind");
    // Qt Test insists that a value has exactly the type of its column, hence the cast from the
    // enumeration to int.
    QTest::newRow("form designer") << int(dfkFormDesigner);
    QTest::newRow("grid designer") << int(dfkGridDesigner);
}

void tst_EntryWindows::mdiKindsWithoutMainWindowShowOneError()
{
    QFETCH(int, kind);
    TModalResponder responder;
    QCOMPARE(open(kind), 0);
    QCOMPARE(responder.messages.size(), 1);
    QCOMPARE(responder.messages.constFirst().title, QStringLiteral("错误"));
    // After the error no half-built window may stay behind.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_EntryWindows::mdiKindOpensMaximisedChild_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("objectName");
    QTest::newRow("form designer") << int(dfkFormDesigner) << QStringLiteral("frmDesignForm");
    QTest::newRow("grid designer") << int(dfkGridDesigner) << QStringLiteral("frmFormGridDesign");
}

void tst_EntryWindows::mdiKindOpensMaximisedChild()
{
    QFETCH(int, kind);
    QFETCH(QString, objectName);
    THostMainWindow host;
    host.show();
    // The caption is padded on purpose: the title checked below is the trimmed one.
    QCOMPARE(open(kind, QStringLiteral("  销售订单  ")), 0);
    const QList<QMdiSubWindow*> children = host.mdiArea()->subWindowList();
    QCOMPARE(children.size(), 1);
    QCOMPARE(children.constFirst()->widget()->objectName(), objectName);
    QVERIFY(children.constFirst()->isMaximized());
    QCOMPARE(children.constFirst()->widget()->windowTitle(), QStringLiteral("销售订单"));

    QPointer<QWidget> window = children.constFirst()->widget();
    children.constFirst()->close();
    // The pointer turns null once the widget is destroyed, which may need the event loop;
    // QTRY_VERIFY keeps it running meanwhile.
    QTRY_VERIFY(!window);
    // With the first window destroyed, the library must build a new one instead of reaching for
    // the old.
    QCOMPARE(open(kind), 0);
    QCOMPARE(host.mdiArea()->subWindowList().size(), 1);
}

void tst_EntryWindows::mdiKindBringsOpenWindowToFront_data()
{
    mdiKindOpensMaximisedChild_data();
}

void tst_EntryWindows::mdiKindBringsOpenWindowToFront()
{
    QFETCH(int, kind);
    QFETCH(QString, objectName);
    THostMainWindow host;
    host.show();
    QCOMPARE(open(kind, QStringLiteral("first"), QStringLiteral("A")), 0);
    // Minimised and then covered by another active window, the designer must be both restored and
    // activated by the second call.
    host.mdiArea()->subWindowList().constFirst()->showMinimized();
    auto* other = host.mdiArea()->addSubWindow(new QWidget);
    other->show();
    host.mdiArea()->setActiveSubWindow(other);

    QCOMPARE(open(kind, QStringLiteral("second"), QStringLiteral("B")), 0);
    // The designer and the plain window; a third would mean that the second call opened its own
    // designer.
    QCOMPARE(host.mdiArea()->subWindowList().size(), 2);
    QMdiSubWindow* active = host.mdiArea()->activeSubWindow();
    QVERIFY(active);
    QCOMPARE(active->widget()->objectName(), objectName);
    // The window keeps the caption of the call that opened it; "second" is not taken over.
    QCOMPARE(active->widget()->windowTitle(), QStringLiteral("first"));
    QVERIFY(!active->isMinimized());
}

void tst_EntryWindows::modalGridKindReusesOpenGridWindow()
{
    THostMainWindow host;
    host.show();
    QCOMPARE(open(dfkGridDesigner, QStringLiteral("grid")), 0);
    auto* other = host.mdiArea()->addSubWindow(new QWidget);
    other->show();
    host.mdiArea()->setActiveSubWindow(other);

    TModalResponder responder;
    // The grid window is already open as an MDI child, so the modal kind has to activate that one
    // and show no dialog.
    QCOMPARE(open(dfkGridDesignerModal), 0);
    QVERIFY(responder.dialogs.isEmpty());
    QVERIFY(responder.messages.isEmpty());
    QCOMPARE(host.mdiArea()->activeSubWindow()->widget()->objectName(), QStringLiteral("frmFormGridDesign"));
}

void tst_EntryWindows::nestedControlListDoesNothing()
{
    TModalResponder responder;
    // Starts at a value the call is not expected to return, so the 0 checked below proves that the
    // nested call ran.
    int32_t nestedResult = -1;
    responder.handleNextDialog([this, &nestedResult](QDialog* dialog) {
        // Runs while the outer dialog is still open, so the library is entered a second time
        // before the first call has returned.
        nestedResult = open(dfkControlList);
        // Ends the outer dialog, without which the outer call would not return.
        dialog->reject();
    });
    QCOMPARE(open(dfkControlList), 0);
    QCOMPARE(nestedResult, 0);
    QCOMPARE(responder.dialogs.size(), 1);
    QVERIFY(responder.messages.isEmpty());
}

QTEST_MAIN(tst_EntryWindows)
#include "tst_entry_windows.moc"
