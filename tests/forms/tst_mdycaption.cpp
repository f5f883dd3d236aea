/*
 * Drives the caption dialog as a user would and checks its look, the two ways it closes and the
 * input it refuses. Where the result of exec() matters, a handler is given to TModalResponder
 * first, because exec() blocks until the dialog closes and the typing and clicking must happen
 * inside it. The tests in which the dialog has to stay open use show() instead and examine it
 * afterwards. The responder also records message boxes, so a test can tell whether one was raised.
 */
#include "TModalResponder.h"

#include "forms/dialogs/TfrmMdyCaption.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TstMdyCaption : public QObject
{
    Q_OBJECT

private slots:
    void layout();
    void okReturnsTheCaptionAsTyped();
    void blankCaptionIsRefused_data();
    void blankCaptionIsRefused();
    void giveUpReturnsCancel();
    void enterAndEscapeDoNotClose_data();
    void enterAndEscapeDoNotClose();

private:
    static QLineEdit* edit(QDialog& dialog) { return dialog.findChild<QLineEdit*>(QStringLiteral("edt_caption")); }
    static QPushButton* button(QDialog& dialog, const char* name)
    {
        return dialog.findChild<QPushButton*>(QLatin1String(name));
    }
};

void TstMdyCaption::layout()
{
    TfrmMdyCaption dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("frmMdyCaption"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("修改标签名称"));
    QCOMPARE(dialog.size(), QSize(407, 229));
    // family() returns the name that was asked for, so this holds on a machine without the font.
    // pixelSize() would be -1 if the size had been set in points.
    QCOMPARE(dialog.font().family(), QStringLiteral("宋体"));
    QCOMPARE(dialog.font().pixelSize(), 14);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("标签名称"));
    QCOMPARE(button(dialog, "BtOk")->text(), QStringLiteral("确认"));
    QCOMPARE(button(dialog, "btNo")->text(), QStringLiteral("放弃"));
    for (const char* name : {"BtOk", "btNo"}) {
        // In a QDialog an auto-default button becomes the default one when it has the focus, and
        // Enter then presses it. Both flags have to be off for Enter to leave the dialog open.
        QVERIFY(!button(dialog, name)->isDefault());
        QVERIFY(!button(dialog, name)->autoDefault());
    }
    QCOMPARE(edit(dialog)->nextInFocusChain(), button(dialog, "BtOk"));
}

void TstMdyCaption::okReturnsTheCaptionAsTyped()
{
    TModalResponder responder;
    TfrmMdyCaption dialog;
    dialog.setCaptionText(QStringLiteral("旧标签"));
    QCOMPARE(edit(dialog)->text(), QStringLiteral("旧标签"));
    responder.handleNextDialog([](QDialog* shown) {
        auto* captionEdit = shown->findChild<QLineEdit*>(QStringLiteral("edt_caption"));
        // Blanks around a caption are returned as typed, although a caption of nothing but blanks
        // is refused.
        captionEdit->setText(QStringLiteral("  新标签 "));
        shown->findChild<QPushButton*>(QStringLiteral("BtOk"))->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.captionText(), QStringLiteral("  新标签 "));
    QVERIFY(responder.messages.isEmpty());
}

void TstMdyCaption::blankCaptionIsRefused_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("   ");
}

void TstMdyCaption::blankCaptionIsRefused()
{
    QFETCH(QString, caption);
    TModalResponder responder;
    TfrmMdyCaption dialog;
    dialog.show();
    edit(dialog)->setText(caption);
    button(dialog, "BtOk")->click();
    QCOMPARE(responder.messages.size(), 1);
    QCOMPARE(responder.messages.constFirst().text, QStringLiteral("标签名称不能为空?"));
    QCOMPARE(responder.messages.constFirst().title, QStringLiteral("提示信息"));
    QCOMPARE(responder.messages.constFirst().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(dialog.isVisible());
    // 0 is the result before any answer and also the value of QDialog::Rejected, so this rules out
    // acceptance only; the visibility check shows that the dialog was not cancelled.
    QCOMPARE(dialog.result(), 0);
    QCOMPARE(edit(dialog)->text(), caption);
}

void TstMdyCaption::giveUpReturnsCancel()
{
    TModalResponder responder;
    TfrmMdyCaption dialog;
    dialog.setCaptionText(QStringLiteral("旧标签"));
    responder.handleNextDialog([](QDialog* shown) {
        // The text is edited first, so the test also shows that giving up an edit raises no
        // question.
        shown->findChild<QLineEdit*>(QStringLiteral("edt_caption"))->setText(QStringLiteral("改过的"));
        shown->findChild<QPushButton*>(QStringLiteral("btNo"))->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(responder.messages.isEmpty());
}

void TstMdyCaption::enterAndEscapeDoNotClose_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void TstMdyCaption::enterAndEscapeDoNotClose()
{
    QFETCH(int, key);
    TModalResponder responder;
    TfrmMdyCaption dialog;
    // The caption is not blank, so an Enter that reached BtOk would close the dialog instead of
    // being refused.
    dialog.setCaptionText(QStringLiteral("标签"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    edit(dialog)->setFocus();
    // A plain QDialog rejects itself on Escape, so staying open is behaviour that TfrmMdyCaption
    // adds.
    QTest::keyClick(edit(dialog), Qt::Key(key));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), 0);
    QVERIFY(responder.messages.isEmpty());
}

QTEST_MAIN(TstMdyCaption)
#include "tst_mdycaption.moc"
