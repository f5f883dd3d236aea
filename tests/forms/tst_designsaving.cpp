// What the form layout designer writes and what it leaves: an unchanged save
// changes nothing, another designer's save of the same window is kept where
// this one changed nothing, writes that find no row say so, and controls
// stack in the order the host built them.
#include "TDesignWindowFixture.h"
#include "TModalResponder.h"
#include "TTestStore.h"

#include "forms/formdesigner/TSurrogateControls.h"
#include "forms/formdesigner/TfrmDesignForm.h"
#include "session/Session.h"
#include "store/TFormDesignStore.h"
#include "store/TLayoutMerge.h"
#include "store/TStoreConnection.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QTest>

#include <memory>

// Who the writes of these tests are recorded as.
static const TRevisionNote TestNote{QStringLiteral("tester"), QStringLiteral("test"), {}};

namespace {

const QString DesignCode = QStringLiteral("FRM_SAVE");
// The reason given when an update finds no row; the failure messages of both hiding and saving
// carry it.
const QString RowGone = QStringLiteral("要修改的记录已不在设计库中，可能已被其他用户删除");

// A control row of this window. The entries in more replace or add to the defaults, which place a
// control at 30,40 with a size of 120 x 24.
QVariantMap control(const QString& name, const QString& cls, const QVariantMap& more = {})
{
    return TTestStore::controlRow(DesignCode, name, cls, more);
}

// Another user's designer of the same window, on its own connection: it
// loads the layout, moves controls and saves them as the designer window does.
class TOtherDesigner
{
public:
    // Loads the layout at once, so the moment of construction decides what this designer believes
    // is stored. A test must create it before the window saves if the two are to start from the
    // same state. Failures go to qFatal, which ends the whole run.
    explicit TOtherDesigner(const QString& connectionString)
    {
        // The connection has its own name and is apart from the fixture's, so the two designers
        // meet through the stored data alone. An empty result means it opened.
        if (!TStoreConnection::open(Connection, connectionString).isEmpty())
            qFatal("the other designer cannot connect");
        FStore = std::make_unique<TFormDesignStore>(QSqlDatabase::database(Connection));
        QList<TControlRow> rows;
        // Both reads return an error text, and the controls are read only when the header was read
        // without one.
        if (!FStore->readFormRecord(DesignCode, FHeader).isEmpty() || !FStore->readControls(DesignCode, rows).isEmpty())
            qFatal("the other designer cannot read");
        for (const TControlRow& row : rows) {
            TLayoutItem item;
            item.row = row;
            // Three states are kept for each control: the row as stored, the values as shown after
            // loading, and the values this user wants. The last two start out equal, so a control
            // counts as changed only after move has touched it.
            item.base = row.stored;
            item.shown[lcLeft] = row.controlLeft;
            item.shown[lcTop] = row.controlTop;
            item.shown[lcWidth] = row.controlWidth;
            item.shown[lcHeight] = row.controlHeight;
            item.shown[lcVisible] = row.Visible ? 1 : 0;
            item.mine = item.shown;
            FItems << item;
        }
    }
    // The store was built on a handle of this connection, so it is released first; Qt complains
    // when a connection is removed while still in use.
    ~TOtherDesigner()
    {
        FStore.reset();
        TStoreConnection::remove(Connection);
    }

    // Changes the wanted position in memory alone; nothing reaches the database until save. A name
    // that is not among the items changes nothing.
    void move(const QString& name, int left)
    {
        for (TLayoutItem& item : FItems)
            if (item.row.controlName == name)
                item.mine[lcLeft] = left;
    }

    // Follows the window's way of saving: it collects the changed controls, lets the store read
    // what it holds now, merges, and writes the result. The items are left as they were, so a save
    // that was given up can be repeated with another choice, as twoDesignersOfOneWindow does.
    TSaveOutcome::TResult save(TMergeChoice choice)
    {
        const int height = FHeader ? FHeader->ParentHeight.toInt() : 292;
        // The height is passed twice with the same value, so this designer never has a height
        // change of its own to merge.
        const THeightItem heightItem{FHeader ? FHeader->ParentHeight : QVariant(), height, height};
        QList<qsizetype> changed;
        // Both lists hold places in FItems. With aBoth, aMine and aTheirs loaded in that order and
        // the first and last moved, changed is 0, 2 and every is 0, 1, 2.
        QList<qsizetype> every;
        TSaveBasis basis{FHeader, {}, {}, false};
        for (qsizetype place = 0; place < FItems.size(); ++place) {
            every << place;
            if (FItems.at(place).mine != FItems.at(place).shown) {
                changed << place;
                // The basis carries the loaded rows of the changed controls.
                basis.addChanged(FItems.at(place).row);
            }
        }
        TStoredLayout now;
        return FStore->saveLayout(
            DesignCode, QStringLiteral("李四"), height, basis,
            [&](const TStoredLayout& stored) -> std::optional<TLayoutWrites> {
                // When the store hands over all rows, every item takes part in the merge, so that
                // another user's changes to untouched controls are seen too. Otherwise only the
                // changed items are compared.
                const TLayoutMerge merge = mergeLayout(FItems, stored.allRows ? every : changed, heightItem, stored, choice);
                // Returning no writes ends the save as GivenUp. It happens only while the choice
                // is still Ask; with KeepMine or KeepTheirs a conflict is settled by the merge and
                // the writes go ahead.
                if (merge.hasConflicts() && choice == TMergeChoice::Ask)
                    return std::nullopt;
                return merge.writes;
            },
            now, TestNote).result;
    }

private:
    // A single fixed name, so only one of these designers can exist at a time.
    static inline const QString Connection = QStringLiteral("other.designer");
    std::unique_ptr<TFormDesignStore> FStore;
    // May be empty; save then falls back to a height of 292.
    std::optional<THeaderRow> FHeader;
    QList<TLayoutItem> FItems;
};

} // namespace

// Each test stores its rows first and then opens the window. What it changes by SQL afterwards
// stands for another user, since the window still holds the values it loaded.
class TstDesignSaving : public QObject, private TDesignWindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void unchangedSaveChangesNothing_data();
    void unchangedSaveChangesNothing();
    void savesWhatChangedSinceItWasShown_data();
    void savesWhatChangedSinceItWasShown();
    void twoDesignersOfOneWindow_data();
    void twoDesignersOfOneWindow();
    void unsavedChangeOfAnotherIsFoundWhenThisUserChangesTheControl();
    void hideAndCaptionAskWhenChangedMeanwhile_data();
    void hideAndCaptionAskWhenChangedMeanwhile();
    void writesFindTheRowAsStored();
    void writesThatFindNoRowFail();
    void groupBoxBuiltFirstLiesUnderItsCheckBox();

private:
    // Returns null when no child has the name. Surrogates carry the control name trimmed, so a
    // padded name must be given here without its blanks.
    QWidget* find(const QString& name) const { return FWindow->findChild<QWidget*>(name); }
    QList<QVariantList> controlRows();
};

void TstDesignSaving::init()
{
    QVERIFY(openStore());
}

// Runs after a failed test as well, so the store is closed and a leftover window is noticed in
// either case.
void TstDesignSaving::cleanup()
{
    closeStore();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

QList<QVariantList> TstDesignSaving::controlRows()
{
    // A null and a 0 read alike: each column comes with whether it is null.
    return FStore->rows(QStringLiteral("select controlName, controlLeft, controlLeft is null, controlTop, "
                                       "controlTop is null, controlWidth, controlWidth is null, controlHeight, "
                                       "controlHeight is null, Visible, Visible is null, Caption, Caption is null "
                                       "from SD_FormControl_Design_sub order by id"));
}

// Each row stores something that a write of the shown values would alter, so an unchanged save
// passes only if it leaves those columns out.
void TstDesignSaving::unchangedSaveChangesNothing_data()
{
    QTest::addColumn<QString>("controlClass");
    QTest::addColumn<QVariantMap>("stored");
    // Values the designer cannot show as they are.
    QTest::newRow("empty columns") << QStringLiteral("TEdit")
                                   << QVariantMap{{"controlLeft", QVariant()}, {"controlTop", QVariant()},
                                                  {"controlWidth", QVariant()}, {"controlHeight", QVariant()},
                                                  {"Visible", QVariant()}};
    // Only the embedded store keeps these in its integer columns.
    if (TTestStore::defaultBackend() == TTestBackend::Sqlite) {
        // 1 << 40 is 1099511627776, far beyond a 32-bit int. The qlonglong makes the shift happen
        // in 64 bits.
        QTest::newRow("beyond an int") << QStringLiteral("TEdit")
                                       << QVariantMap{{"controlLeft", qlonglong(1) << 40},
                                                      {"controlWidth", qlonglong(-1) << 35}};
        // Widgets have whole pixels, so writing back what is shown would lose the .7 and the .2.
        QTest::newRow("fractions") << QStringLiteral("TEdit")
                                   << QVariantMap{{"controlTop", 12.7}, {"controlHeight", 20.2}};
        // "abc" has no number to show, and " 12 " would lose its blanks if it were written back as
        // a number.
        QTest::newRow("text in a number") << QStringLiteral("TEdit")
                                          << QVariantMap{{"controlLeft", QStringLiteral("abc")},
                                                         {"controlTop", QStringLiteral(" 12 ")}};
    }
    // The label takes its size from its caption, so what the window shows differs from the stored
    // 300 x 3 without the user having done anything.
    QTest::newRow("label sized by its caption") << QStringLiteral("TLabel")
                                                << QVariantMap{{"controlWidth", 300}, {"controlHeight", 3},
                                                               {"Caption", QStringLiteral("  客户  ")}};
    // A null caption must stay null and not turn into an empty text; controlRows tells the two
    // apart.
    QTest::newRow("flat button without caption") << QStringLiteral("TFlatSpeedButton")
                                                  << QVariantMap{{"Caption", QVariant()}};
}

void TstDesignSaving::unchangedSaveChangesNothing()
{
    QFETCH(QString, controlClass);
    QFETCH(QVariantMap, stored);
    FStore->addControl(control(QStringLiteral("aOdd"), controlClass, stored));
    FStore->addControl(control(QStringLiteral("bPlain"), QStringLiteral("TEdit")));
    // Read before the window opens, so a write made while loading would be noticed as well.
    const QList<QVariantList> before = controlRows();
    openWindow(DesignCode);

    QVERIFY(FWindow->SaveDesign());
    QVERIFY(FResponder->messages.isEmpty());
    QCOMPARE(controlRows(), before);
    // Saved again after a session that changed nothing: still nothing.
    QVERIFY(FWindow->SaveDesign());
    QCOMPARE(controlRows(), before);
    // The test inserted no header itself: the first save adds it, and the second must not add
    // another.
    QCOMPARE(FStore->scalar(QStringLiteral("select count(*) from SD_FormControl_Design")).toInt(), 1);
}

void TstDesignSaving::savesWhatChangedSinceItWasShown_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("written");
    // ctl7 was loaded at 30,40, 120 x 24.
    QTest::newRow("moved") << QRect(77, 40, 120, 24) << true;
    QTest::newRow("sized") << QRect(30, 40, 150, 30) << true;
    // What counts is the difference from the values shown at loading, not whether the control was
    // touched on the way.
    QTest::newRow("moved and moved back") << QRect(30, 40, 120, 24) << false;
}

void TstDesignSaving::savesWhatChangedSinceItWasShown()
{
    QFETCH(QRect, geometry);
    QFETCH(bool, written);
    if (FStore->backend() != TTestBackend::Sqlite)
        QSKIP("counted by a trigger of the embedded store");
    // With twenty controls, a save that wrote the whole layout would leave twenty entries instead
    // of one or none.
    for (int i = 0; i < 20; ++i)
        FStore->addControl(control(QStringLiteral("ctl%1").arg(i), QStringLiteral("TEdit")));
    FStore->exec(QStringLiteral("create table written (controlName text)"));
    // The trigger fires for each updated row, even when the new values equal the old ones, so
    // needless writes are counted too. It is in place before the window opens.
    FStore->exec(QStringLiteral("CREATE TRIGGER count_writes AFTER UPDATE ON SD_FormControl_Design_sub "
                                "BEGIN INSERT INTO written VALUES (NEW.controlName); END"));
    openWindow(DesignCode);
    QWidget* moved = find(QStringLiteral("ctl7"));
    // The detour over 90,90 makes the last case a real move away and back; setting the loaded
    // geometry directly would change nothing.
    moved->move(90, 90);
    moved->setGeometry(geometry);
    QVERIFY(FWindow->SaveDesign());
    const QList<QVariantList> once = written ? QList<QVariantList>{{"ctl7"}} : QList<QVariantList>{};
    QCOMPARE(FStore->rows(QStringLiteral("select controlName from written")), once);
    QCOMPARE(FStore->rows(QStringLiteral("select controlLeft, controlTop, controlWidth, controlHeight "
                                         "from SD_FormControl_Design_sub where controlName = 'ctl7'")),
             (QList<QVariantList>{{geometry.x(), geometry.y(), geometry.width(), geometry.height()}}));

    // Saved, it has nothing left to write; a control hidden meanwhile, moved
    // in the lower panel, is written with its offsets there.
    QVERIFY(FWindow->SaveDesign());
    QCOMPARE(FStore->rows(QStringLiteral("select controlName from written")), once);
    QWidget* hidden = find(QStringLiteral("ctl3"));
    // Hiding writes its row at once, and the save later writes the offsets. That is why ctl3
    // appears twice below, after the entries already counted in once.
    QVERIFY(FWindow->hideControl(hidden));
    // Moved after hiding, when the lower panel is its parent, so 5,6 are offsets in that panel.
    hidden->move(5, 6);
    QVERIFY(FWindow->SaveDesign());
    QCOMPARE(FStore->rows(QStringLiteral("select controlName from written")).mid(once.size()),
             (QList<QVariantList>{{"ctl3"}, {"ctl3"}}));
    QCOMPARE(FStore->rows(QStringLiteral("select controlLeft, controlTop, Visible from SD_FormControl_Design_sub "
                                         "where controlName = 'ctl3'")),
             (QList<QVariantList>{{5, 6, 0}}));
}

void TstDesignSaving::twoDesignersOfOneWindow_data()
{
    QTest::addColumn<bool>("otherFirst");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("bothLeft");
    // aBoth is moved by both designers, aMine only here, aTheirs only there.
    QTest::newRow("other saves first, OK keeps this user's") << true << int(QMessageBox::Ok) << 35;
    QTest::newRow("other saves first, Cancel keeps the other's") << true << int(QMessageBox::Cancel) << 50;
    QTest::newRow("this saves first, the other keeps its own") << false << int(QMessageBox::Ok) << 50;
    QTest::newRow("this saves first, the other keeps this one's") << false << int(QMessageBox::Cancel) << 35;
}

void TstDesignSaving::twoDesignersOfOneWindow()
{
    QFETCH(bool, otherFirst);
    QFETCH(int, answer);
    QFETCH(int, bothLeft);
    // The header names a creator other than either designer, so the test can see that saving
    // leaves Createman alone.
    FStore->insert(QStringLiteral("SD_FormControl_Design"),
                   {{QStringLiteral("designCode"), DesignCode}, {QStringLiteral("ParentHeight"), 250},
                    {QStringLiteral("Createman"), QStringLiteral("王五")}});
    for (const char* name : {"aBoth", "aMine", "aTheirs"})
        FStore->addControl(control(QLatin1String(name), QStringLiteral("TEdit")));
    openWindow(DesignCode);
    // Created after the window has loaded and before anyone saves: both start from the same stored
    // layout, with aBoth at left 30.
    TOtherDesigner other(FStore->connectionString());
    other.move(QStringLiteral("aBoth"), 50);
    other.move(QStringLiteral("aTheirs"), 60);
    find(QStringLiteral("aBoth"))->move(35, 40);
    find(QStringLiteral("aMine"))->move(45, 40);

    if (otherFirst) {
        // Nothing was saved since this designer loaded, so even Ask meets no conflict.
        QCOMPARE(other.save(TMergeChoice::Ask), TSaveOutcome::TResult::Saved);
        // The answer is queued beforehand because the question comes up inside SaveDesign, which
        // does not return until it is answered.
        FResponder->answerNext(static_cast<QMessageBox::StandardButton>(answer));
        QVERIFY(FWindow->SaveDesign());
        QCOMPARE(FResponder->messages.size(), 1);
        const QString question = FResponder->messages.constFirst().text;
        QVERIFY2(question.startsWith(QStringLiteral("“李四”已于")), qPrintable(question));
        // aMine and aTheirs were each moved by one designer alone, so they are merged without
        // being named in the question.
        QVERIFY2(question.contains(QStringLiteral("以下控件您也修改过：aBoth。")), qPrintable(question));
        QCOMPARE(FResponder->messages.constFirst().buttons, QMessageBox::Ok | QMessageBox::Cancel);
        // What the store now holds is what the window shows.
        QCOMPARE(find(QStringLiteral("aBoth"))->x(), bothLeft);
        // The other designer's move of aTheirs reaches the window whatever the answer was, because
        // this user had not changed that control.
        QCOMPARE(find(QStringLiteral("aTheirs"))->x(), 60);
    } else {
        QVERIFY(FWindow->SaveDesign());
        QVERIFY(FResponder->messages.isEmpty());
        // The first attempt stops at the conflict over aBoth; the second repeats it with the
        // choice the answer stands for.
        QCOMPARE(other.save(TMergeChoice::Ask), TSaveOutcome::TResult::GivenUp);
        const TMergeChoice choice = answer == QMessageBox::Ok ? TMergeChoice::KeepMine : TMergeChoice::KeepTheirs;
        QCOMPARE(other.save(choice), TSaveOutcome::TResult::Saved);
    }
    QCOMPARE(column(QStringLiteral("aBoth"), QStringLiteral("controlLeft")).toInt(), bothLeft);
    QCOMPARE(column(QStringLiteral("aMine"), QStringLiteral("controlLeft")).toInt(), 45);
    QCOMPARE(column(QStringLiteral("aTheirs"), QStringLiteral("controlLeft")).toInt(), 60);
    QCOMPARE(FStore->scalar(QStringLiteral("select Createman from SD_FormControl_Design")).toString(),
             QStringLiteral("王五"));

    // Nothing is left over for a second save of this window to write or ask.
    FResponder->messages.clear();
    // Left out when this window saved first: the other designer has saved since then, and the
    // window has not yet taken that in.
    if (otherFirst) {
        QVERIFY(FWindow->SaveDesign());
        QVERIFY(FResponder->messages.isEmpty());
        QCOMPARE(column(QStringLiteral("aBoth"), QStringLiteral("controlLeft")).toInt(), bothLeft);
    }
}

void TstDesignSaving::unsavedChangeOfAnotherIsFoundWhenThisUserChangesTheControl()
{
    FStore->insert(QStringLiteral("SD_FormControl_Design"),
                   {{QStringLiteral("designCode"), DesignCode}, {QStringLiteral("ParentHeight"), 250},
                    {QStringLiteral("Createman"), QStringLiteral("王五")}});
    for (const char* name : {"edtMine", "edtHidden"})
        FStore->addControl(control(QLatin1String(name), QStringLiteral("TEdit")));
    openWindow(DesignCode);
    // Another designer hides edtHidden: a write of one column that leaves no
    // mark on the header, unlike a save.
    FStore->exec(QStringLiteral("update SD_FormControl_Design_sub set Visible = 0 where controlName = 'edtHidden'"));

    // A save of other controls neither reads nor writes its row: the store
    // keeps it hidden while this window still shows it where it was.
    find(QStringLiteral("edtMine"))->move(45, 40);
    QVERIFY(FWindow->SaveDesign());
    QVERIFY(FResponder->messages.isEmpty());
    QCOMPARE(column(QStringLiteral("edtMine"), QStringLiteral("controlLeft")).toInt(), 45);
    QCOMPARE(column(QStringLiteral("edtHidden"), QStringLiteral("Visible")).toInt(), 0);
    QWidget* hidden = find(QStringLiteral("edtHidden"));
    // Still on the upper panel, although the store already has it hidden.
    QCOMPARE(hidden->parentWidget(), FWindow->panel_container());

    // Once this user moves it too, the save finds the other's change and
    // asks; Cancel keeps it, and the window now shows it hidden.
    hidden->move(70, 40);
    FResponder->answerNext(QMessageBox::Cancel);
    QVERIFY(FWindow->SaveDesign());
    // The question names no user here, since the direct update left nothing to tell who made it.
    QCOMPARE(FResponder->texts(),
             QStringList{QStringLiteral("其他用户在您打开此窗口之后修改了以下控件，您也修改过：edtHidden。\n"
                                        "确定：保留您的修改；取消：保留其他用户的修改。")});
    // Cancel drops this user's 70 as well: left is back at the loaded 30, and the row stays
    // hidden.
    QCOMPARE(FStore->rows(QStringLiteral("select controlLeft, Visible from SD_FormControl_Design_sub "
                                         "where controlName = 'edtHidden'")),
             (QList<QVariantList>{{30, 0}}));
    QCOMPARE(hidden->parentWidget(), FWindow->panel_bottom());
    QCOMPARE(hidden->pos(), QPoint(30, 40));
}

void TstDesignSaving::hideAndCaptionAskWhenChangedMeanwhile_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");
    QTest::newRow("OK writes this user's") << int(QMessageBox::Ok) << true;
    QTest::newRow("Cancel keeps the other's") << int(QMessageBox::Cancel) << false;
}

void TstDesignSaving::hideAndCaptionAskWhenChangedMeanwhile()
{
    QFETCH(int, answer);
    QFETCH(bool, written);
    FStore->addControl(control(QStringLiteral("edtA"), QStringLiteral("TEdit")));
    FStore->addControl(control(QStringLiteral("lblA"), QStringLiteral("TLabel"), {{"Caption", QStringLiteral("旧")}}));
    openWindow(DesignCode);
    // Both updates come after the window has loaded, so it still holds the old left and the old
    // caption.
    FStore->exec(QStringLiteral("update SD_FormControl_Design_sub set Visible = 1, controlLeft = 5 where controlName = 'edtA'"));
    FStore->exec(QStringLiteral("update SD_FormControl_Design_sub set Caption = '他的' where controlName = 'lblA'"));

    // The other user moved edtA but left its visibility: hiding asks nothing.
    QWidget* edit = find(QStringLiteral("edtA"));
    QVERIFY(FWindow->hideControl(edit));
    QVERIFY(FResponder->messages.isEmpty());
    QCOMPARE(column(QStringLiteral("edtA"), QStringLiteral("Visible")).toInt(), 0);
    // Hiding wrote Visible alone; writing the whole row would have put the old left of 30 back
    // over the other user's 5.
    QCOMPARE(column(QStringLiteral("edtA"), QStringLiteral("controlLeft")).toInt(), 5);

    auto* label = qobject_cast<TSurrogateLabel*>(find(QStringLiteral("lblA")));
    FResponder->answerNext(static_cast<QMessageBox::StandardButton>(answer));
    // Returns true only when this user's caption was written. Both columns of the data rest on
    // that: OK gives true, Cancel false.
    QCOMPARE(FWindow->UpdateCaptionInStore(label, QStringLiteral("我的")), written);
    QCOMPARE(FResponder->texts(),
             QStringList{QStringLiteral("其他用户在您打开此窗口之后修改了控件“lblA”的标签。\n"
                                        "确定：保留您的修改；取消：保留其他用户的修改。")});
    QCOMPARE(column(QStringLiteral("lblA"), QStringLiteral("Caption")).toString(),
             written ? QStringLiteral("我的") : QStringLiteral("他的"));
    // After Cancel the label takes over the caption found in the store, so that window and store
    // agree again.
    if (!written)
        QCOMPARE(label->text(), QStringLiteral("他的"));
}

void TstDesignSaving::writesFindTheRowAsStored()
{
    // Names padded with blanks, and an empty one: the surrogate's name is
    // trimmed, the row is still found.
    FStore->addControl(control(QStringLiteral(" edtPadded "), QStringLiteral("TEdit")));
    FStore->addControl(control(QStringLiteral(""), QStringLiteral("TLabel"), {{"Caption", QStringLiteral("无名")}}));
    openWindow(DesignCode);
    QWidget* padded = find(QStringLiteral("edtPadded"));
    QVERIFY(FWindow->hideControl(padded));
    // The stored name keeps its blanks, so the row is asked for with them while the widget was
    // found without.
    QCOMPARE(column(QStringLiteral(" edtPadded "), QStringLiteral("Visible")).toInt(), 0);
    QVERIFY(FWindow->showControl(padded));
    QCOMPARE(column(QStringLiteral(" edtPadded "), QStringLiteral("Visible")).toInt(), 1);
    padded->move(3, 4);
    QWidget* unnamed = nullptr;
    // An empty name cannot single out one widget in the window, so the surrogates are searched;
    // the test stores one row without a name.
    for (QWidget* surrogate : FWindow->surrogates())
        if (surrogate->objectName().isEmpty())
            unnamed = surrogate;
    QVERIFY(unnamed);
    QVERIFY(FWindow->UpdateCaptionInStore(unnamed, QStringLiteral("有名")));
    // The surrogate gets the new caption too, so that window and store agree when the save
    // compares them.
    qobject_cast<TSurrogateLabel*>(unnamed)->setCaption(QStringLiteral("有名"));
    QVERIFY(FWindow->SaveDesign());
    QVERIFY(FResponder->messages.isEmpty());
    QCOMPARE(column(QStringLiteral(" edtPadded "), QStringLiteral("controlLeft")).toInt(), 3);
    QCOMPARE(column(QStringLiteral(""), QStringLiteral("Caption")).toString(), QStringLiteral("有名"));
}

void TstDesignSaving::writesThatFindNoRowFail()
{
    FStore->addControl(control(QStringLiteral("edtGone"), QStringLiteral("TEdit")));
    FStore->addControl(control(QStringLiteral("edtKept"), QStringLiteral("TEdit")));
    openWindow(DesignCode);
    // Deleted after loading: the window still shows a control whose row no longer exists.
    FStore->exec(QStringLiteral("delete from SD_FormControl_Design_sub where controlName = 'edtGone'"));
    QWidget* gone = find(QStringLiteral("edtGone"));
    QVERIFY(!FWindow->hideControl(gone));
    QCOMPARE(FResponder->texts(), QStringList{QStringLiteral("隐藏控件失败!\n") + RowGone});
    // A failed hide leaves the control on the upper panel, in step with what was stored.
    QCOMPARE(gone->parentWidget(), FWindow->panel_container());

    // Kept as this user has it, the control has no row to go to: the save
    // fails and writes nothing, not even the moved control beside it.
    FResponder->messages.clear();
    gone->move(9, 9);
    find(QStringLiteral("edtKept"))->move(9, 9);
    // Answers the question about the conflict. OK keeps the moved control, which then has no row
    // to be written to, so a second message reports the failure.
    FResponder->answerNext(QMessageBox::Ok);
    QVERIFY(!FWindow->SaveDesign());
    QCOMPARE(FResponder->texts().size(), 2);
    QCOMPARE(FResponder->texts().last(),
             QStringLiteral("保存设计失败!\n") + RowGone + QStringLiteral("\n设计仍未保存，可以再次保存或放弃设计。"));
    // Still the loaded 30: the save is all or nothing, and edtKept's row was there to be written.
    QCOMPARE(column(QStringLiteral("edtKept"), QStringLiteral("controlLeft")).toInt(), 30);
    // No header existed before, and the failed save must not leave one behind.
    QCOMPARE(FStore->scalar(QStringLiteral("select count(*) from SD_FormControl_Design")).toInt(), 0);
}

void TstDesignSaving::groupBoxBuiltFirstLiesUnderItsCheckBox()
{
    // The host built the group box, then the check box on it. Read by name,
    // the check box would come first and the group box would cover it.
    FStore->addControl(control(QStringLiteral("zGroup"), QStringLiteral("tcxgroupbox"),
                               {{"controlLeft", 10}, {"controlTop", 10}, {"controlWidth", 300}, {"controlHeight", 120}}));
    FStore->addControl(control(QStringLiteral("aCheck"), QStringLiteral("TCheckBox"),
                               {{"controlLeft", 40}, {"controlTop", 50}, {"controlWidth", 100}, {"controlHeight", 20}}));
    openWindow(DesignCode);
    QWidget* check = find(QStringLiteral("aCheck"));
    QWidget* panel = FWindow->panel_container();
    // By its stored geometry the check box has its centre at 89,59, well inside the group box that
    // covers 10 to 309 across and 10 to 129 down. Whichever of the two lies on top is found there.
    QWidget* top = panel->childAt(check->geometry().center());
    QVERIFY(top);
    // childAt goes down to the innermost widget, so a part inside the check box surrogate counts
    // as the check box.
    QVERIFY2(top == check || check->isAncestorOf(top), qPrintable(top->objectName()));
}

QTEST_MAIN(TstDesignSaving)
#include "tst_designsaving.moc"

