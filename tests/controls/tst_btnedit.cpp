/*
 * Checks the edit with its built-in button, and the spin button, through their public behaviour:
 * geometry, the drawn glyph, the read-only guard, and focus and signals on clicks. Each test
 * builds its own widgets, so none depends on another's. The clipboard is shared, so a test that
 * pastes first sets its own text there.
 */
#include "controls/TBtnEditA.h"
#include "controls/TSpinButton.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

class TstBtnEdit : public QObject
{
    Q_OBJECT

private slots:
    void newEditIsEmptyWithEllipsisButtonAtTheRight();
    void heightNeverBelowTheFontsMinimum();
    void textStopsLeftOfTheButton();
    void readOnlyEditKeepsItsTextOnPasteAndCut();
    void editableEditPastes();
    void leftClickFocusesTheEditAndRaisesOnBtnClickOnce();
    void rightClickRaisesNothing();
    void spinButtonIsAtLeast15Wide();
};

void TstBtnEdit::newEditIsEmptyWithEllipsisButtonAtTheRight()
{
    TBtnEditA edit;
    edit.resize(200, 24);
    edit.show();
    QVERIFY(edit.text().isEmpty());
    QVERIFY(edit.TxtCode.isEmpty());
    QCOMPARE(edit.Button()->width(), 16);
    // right() is left plus width minus 1, so being below the width keeps the button inside the
    // edit. The next check asks for a left edge beyond 200 - 16 - 8 = 176, which leaves at most 7
    // pixels free at the right.
    QVERIFY(edit.Button()->geometry().right() < edit.width());
    QVERIFY(edit.Button()->geometry().left() > edit.width() - 16 - 8);

    const QIcon icon = edit.Button()->button()->icon();
    QVERIFY(!icon.isNull());
    QCOMPARE(edit.Button()->button()->iconSize(), QSize(10, 9));
    const QImage glyph = icon.pixmap(QSize(10, 9)).toImage();
    QCOMPARE(glyph.size(), QSize(10, 9));
    // The ellipsis is three dots, each two pixels wide, in rows 3 and 4: columns 0-1, 4-5 and 8-9.
    // Column 2 lies in a gap and must be transparent.
    for (int x : {0, 1, 4, 5, 8, 9}) {
        QCOMPARE(glyph.pixelColor(x, 3), QColor(Qt::black));
        QCOMPARE(glyph.pixelColor(x, 4), QColor(Qt::black));
    }
    // white is the transparent colour
    QCOMPARE(glyph.pixelColor(2, 3).alpha(), 0);
    QCOMPARE(glyph.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(glyph.pixelColor(9, 8).alpha(), 0);
}

void TstBtnEdit::heightNeverBelowTheFontsMinimum()
{
    TBtnEditA edit;
    const int minimum = edit.minimumEditHeight();
    QVERIFY(minimum > edit.fontMetrics().height());
    edit.resize(120, 3);
    QCOMPARE(edit.height(), minimum);

    QFont large = edit.font();
    large.setPixelSize(40);
    edit.setFont(large);
    QVERIFY(edit.minimumEditHeight() > minimum);
    // The old minimum is now too low for the larger font, so the edit must refuse it and take the
    // new one; a limit computed once would fail here.
    edit.resize(120, minimum);
    QCOMPARE(edit.height(), edit.minimumEditHeight());
}

void TstBtnEdit::textStopsLeftOfTheButton()
{
    TBtnEditA edit;
    edit.resize(150, 30);
    edit.show();
    // A second resize after show() proves that the button follows the edit and is not merely
    // placed once.
    edit.resize(260, 40);
    QVERIFY(edit.textMargins().right() >= edit.Button()->width());
    QCOMPARE(edit.Button()->width(), 16);
    QVERIFY(edit.Button()->geometry().right() < edit.width());
    QVERIFY(edit.Button()->height() > 0);
}

void TstBtnEdit::readOnlyEditKeepsItsTextOnPasteAndCut()
{
    TBtnEditA edit;
    edit.setText(QStringLiteral("原文"));
    edit.setReadOnly(true);
    // Differs from the edit's text, so a paste that got through would show. Selecting all before
    // each attempt likewise gives a cut something to remove.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));

    edit.selectAll();
    edit.paste();
    QCOMPARE(edit.text(), QStringLiteral("原文"));
    edit.selectAll();
    edit.cut();
    QCOMPARE(edit.text(), QStringLiteral("原文"));

    // Slots invoked by name (menus, shortcuts of a host) reach the same guard.
    edit.selectAll();
    QMetaObject::invokeMethod(&edit, "paste");
    QMetaObject::invokeMethod(&edit, "cut");
    QCOMPARE(edit.text(), QStringLiteral("原文"));

    // A host's Edit menu holds the edit as a QLineEdit, whose paste() and cut() are not virtual.
    QLineEdit* plain = &edit;
    // Calls through the base pointer bypass functions of the same name in TBtnEditA. QLineEdit's
    // read-only state stops the user's input but not such calls, so the edit itself has to keep
    // the text.
    plain->selectAll();
    plain->paste();
    QCOMPARE(edit.text(), QStringLiteral("原文"));
    plain->selectAll();
    plain->cut();
    plain->insert(QStringLiteral("inserted"));
    plain->backspace();
    plain->del();
    QCOMPARE(edit.text(), QStringLiteral("原文"));

    // The keys and the input method are refused too.
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClicks(&edit, QStringLiteral("typed"));
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("输入法"));
    QApplication::sendEvent(&edit, &commit);
    QCOMPARE(edit.text(), QStringLiteral("原文"));

    // The kept text is the one last set, also while the edit was writable.
    edit.setReadOnly(false);
    // Set while writable, this must become the text that is kept; a guard that remembered only the
    // text from the first read-only spell would bring the old one back below.
    edit.setText(QStringLiteral("改后"));
    QCOMPARE(edit.text(), QStringLiteral("改后"));
    edit.setReadOnly(true);
    plain->selectAll();
    plain->paste();
    QCOMPARE(edit.text(), QStringLiteral("改后"));
}

void TstBtnEdit::editableEditPastes()
{
    TBtnEditA edit;
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    edit.paste();
    QCOMPARE(edit.text(), QStringLiteral("pasted"));
    edit.selectAll();
    edit.cut();
    QVERIFY(edit.text().isEmpty());
}

void TstBtnEdit::leftClickFocusesTheEditAndRaisesOnBtnClickOnce()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    auto* edit = new TBtnEditA(&window);
    edit->setText(QStringLiteral("原文"));
    layout->addWidget(other);
    layout->addWidget(edit);
    window.show();
    window.activateWindow();
    // hasFocus() is true only in the active window, so without this wait the focus checks could
    // fail on a slow desktop.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Focus starts elsewhere, so that finding it on the edit afterwards can only come from the
    // click on the button.
    other->setFocus();
    QVERIFY(other->hasFocus());

    QSignalSpy clicks(edit, &TBtnEditA::OnBtnClick);
    QTest::mouseClick(edit->Button()->button(), Qt::LeftButton);
    QVERIFY(edit->hasFocus());
    // Focus that does not come with a press on the text selects all of it.
    QCOMPARE(edit->selectedText(), QStringLiteral("原文"));
    QCOMPARE(clicks.count(), 1);
    // The signal carries the edit it came from, which lets one slot serve several edits.
    QCOMPARE(clicks.at(0).at(0).value<TBtnEditA*>(), edit);

    // A press on the text puts the cursor there instead.
    other->setFocus();
    // The point is 3 pixels from the left edge, before the middle of the first character, hence
    // cursor position 0.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(3, edit->height() / 2));
    QVERIFY(edit->hasFocus());
    QVERIFY(!edit->hasSelectedText());
    QCOMPARE(edit->cursorPosition(), 0);
}

void TstBtnEdit::rightClickRaisesNothing()
{
    TBtnEditA edit;
    edit.show();
    QSignalSpy clicks(&edit, &TBtnEditA::OnBtnClick);
    QTest::mouseClick(edit.Button()->button(), Qt::RightButton);
    QTest::mouseClick(edit.Button()->button(), Qt::MiddleButton);
    QCOMPARE(clicks.count(), 0);
}

void TstBtnEdit::spinButtonIsAtLeast15Wide()
{
    TSpinButton button;
    button.show();
    button.resize(10, 20);
    // 15 is a lower limit and not a fixed width: 10 becomes 15 while 30 stays 30, and the height
    // is taken as given. The inner button has to fill the widget in both cases.
    QCOMPARE(button.width(), 15);
    QCOMPARE(button.button()->geometry(), QRect(0, 0, 15, 20));
    button.resize(30, 12);
    QCOMPARE(button.button()->geometry(), QRect(0, 0, 30, 12));
}

// Supplies main() with a QApplication, which widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TstBtnEdit)
#include "tst_btnedit.moc"
