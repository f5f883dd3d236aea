// The loop a host closes with the host side: a live window registered, a
// user's design session in the layout designer opened through GetDllForm, and
// the saved design applied to the live window.
#include "THostLibrary.h"
#include "TModalResponder.h"
#include "TMouse.h"
#include "TTestStore.h"

#include "vellmark/Runtime.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

class TstRuntimeDesign : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void savedDesignShowsOnTheLiveWindow();

private:
    std::unique_ptr<TTestStore> FStore;
};

void TstRuntimeDesign::initTestCase()
{
    TMouse::quietenGrabWarnings();
    FStore = std::make_unique<TTestStore>();
}

void TstRuntimeDesign::cleanup()
{
    // Widgets given to deleteLater go only when their deferred delete events are delivered.
    // Without this they would still count as top-level widgets in the check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TstRuntimeDesign::savedDesignShowsOnTheLiveWindow()
{
    const QString code = QStringLiteral("LIVE_ORDER");
    QWidget live;
    live.resize(640, 300);
    auto* label = new QLabel(QStringLiteral("客户名称"), &live);
    label->setObjectName(QStringLiteral("lbl_Name"));
    label->setGeometry(30, 44, 60, 16);
    auto* name = new QLineEdit(&live);
    name->setObjectName(QStringLiteral("edt_Name"));
    name->setGeometry(100, 40, 120, 24);
    auto* remark = new QLineEdit(&live);
    remark->setObjectName(QStringLiteral("edt_Remark"));
    remark->setGeometry(100, 80, 200, 24);
    auto* tax = new QCheckBox(QStringLiteral("含税"), &live);
    tax->setObjectName(QStringLiteral("chk_Tax"));
    tax->setGeometry(320, 40, 80, 20);
    const vellmark::RuntimeReport registered = vellmark::registerForm(&live, code, FStore->connectionString());
    QVERIFY2(registered.ok, qPrintable(registered.error));
    // The label, the two line edits and the check box.
    QCOMPARE(registered.added.size(), 4);

    {
        // The inner block ends the library and the host window before the design is applied, so
        // what the live window takes afterwards comes from the store.
        THostLibrary library;
        THostMainWindow host;
        host.show();
        TModalResponder responder;
        THostLibrary::TCall call;
        call.kind = dfkFormDesigner;
        call.connectionString = FStore->connectionString();
        call.designCode = code;
        library.call(call);
        // A QPointer turns null when its widget is deleted, which is how the end of the session is
        // checked after Tclose.
        QPointer<QWidget> designer = host.findChild<QWidget*>(QStringLiteral("frmDesignForm"));
        QVERIFY(designer);
        const auto find = [&designer](const char* name) { return designer->findChild<QWidget*>(QLatin1String(name)); };
        const auto button = [&designer](const char* name) {
            return designer->findChild<QToolButton*>(QLatin1String(name));
        };

        button("TBegin")->click();
        // The drag is given as a distance: edt_Name was coded at 100,40, so 25,13 brings it to
        // 125,53.
        TMouse::drag(find("edt_Name"), QPoint(25, 13));
        QCOMPARE(find("edt_Name")->pos(), QPoint(125, 53));
        // The click comes before Thide because edt_Remark is the control that has to be hidden on
        // the live window at the end.
        TMouse::click(find("edt_Remark"));
        button("Thide")->click();
        // The answer is arranged before the double click, since that is what brings up the dialog
        // it fills in and confirms.
        responder.handleNextDialog([](QDialog* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("edt_caption"))->setText(QStringLiteral("客户全称"));
            dialog->findChild<QPushButton*>(QStringLiteral("BtOk"))->click();
        });
        TMouse::doubleClick(find("lbl_Name"));
        button("TEndDs")->click();
        QVERIFY2(responder.messages.isEmpty(), qPrintable(responder.texts().join(u'\n')));
        button("Tclose")->click();
        // Delivers the deferred deletes, so that the check on the designer pointer sees the widget
        // gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!designer);
    }

    const vellmark::RuntimeReport applied = vellmark::applyForm(&live, code, FStore->connectionString());
    QVERIFY2(applied.ok, qPrintable(applied.error));
    QCOMPARE(applied.applied.size(), 4);
    QCOMPARE(name->pos(), QPoint(125, 53));
    // The drag changed only the place, so the coded size has to come back unchanged.
    QCOMPARE(name->size(), QSize(120, 24));
    QVERIFY(remark->isHidden());
    QCOMPARE(label->text(), QStringLiteral("客户全称"));
    // The session never touched chk_Tax, so it keeps its coded place and stays visible. The check
    // uses isHidden because the live window is never shown, and isVisible would be false for all
    // its controls.
    QVERIFY(!tax->isHidden());
    QCOMPARE(tax->pos(), QPoint(320, 40));
}

QTEST_MAIN(TstRuntimeDesign)
#include "tst_runtime_design.moc"
