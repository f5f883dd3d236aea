// A window's design document on a real store, with no window: what it loads,
// what a save writes of the changes, what it keeps of another user's save and
// what it asks, deleted controls, resets to the registered defaults, and
// failed writes that leave the changes unsaved.
#include "TTestStore.h"

#include "design/TFormDesignDocument.h"
#include "store/TStoreConnection.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTest>

#include <memory>

namespace {

// The window's key. The same text goes into the header row, the control rows and the load call,
// which is what ties them together.
const QString Code = QStringLiteral("FRM_DOC");
const QString Connection = QStringLiteral("document");
// Passed to the document as the current user. A save has to put this name in the header's editman,
// which savesWhatChanged reads back.
const QString User = QStringLiteral("张三");

// A row for FStore->addControl. Entries in more go to TTestStore::controlRow as further columns. A
// test that gives no bounds finds the control at 30, 40 with size 120 x 24, and several expected
// values below rest on those numbers.
QVariantMap control(const QString& name, const QString& cls = QStringLiteral("TEdit"), const QVariantMap& more = {})
{
    return TTestStore::controlRow(Code, name, cls, more);
}

} // namespace

// Each test builds its own store in init, adds further rows if it needs them, and then calls open.
// Rows have to be in the store before open, because the document reads them during load. Checks
// then compare two sides: what the document says and what column or FStore->rows finds in the
// tables.
class TstFormDesignDocument : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loadsTheWindow();
    void loadStopsAtABadName_data();
    void loadStopsAtABadName();
    void duplicateNamesAreLeftOut_data();
    void duplicateNamesAreLeftOut();
    void savesWhatChanged();
    void writesAColumnAtOnce_data();
    void writesAColumnAtOnce();
    void anotherSaveIsMerged_data();
    void anotherSaveIsMerged();
    void deletedControlsAreNotSaved();
    void resetsToTheRegisteredDefaults();
    void nullDefaultsKeepTheControlsOwn();
    void failedWritesKeepTheChanges();

private:
    // The document of the window, loaded.
    TFormDesignDocument& open();
    // Gives the control's index in the loaded document, the number its other methods take as
    // place, or -1 when the name is not there.
    qsizetype placeOf(const QString& name) const;
    // Reads the store and not the document, so a test can tell a written value from one that is
    // merely held in memory.
    QVariant column(const QString& name, const QString& column) const;
    // Another user's save: a control moved and the header stamped.
    void otherUserMoves(const QString& name, int left);

    // The document works on a connection to this store, so the store has to outlive it. Declaring
    // the store first also gives that order when the members are destroyed.
    std::unique_ptr<TTestStore> FStore;
    std::unique_ptr<TFormDesignDocument> FDocument;
};

// Fills the store but opens no document, so that a test can still add rows or defaults. The four
// controls become three places: lblName is 0, edtName is 1 and rdoYes is 2. Several tests use
// these numbers directly, so changing the order or the classes here breaks them.
void TstFormDesignDocument::init()
{
    FStore = std::make_unique<TTestStore>();
    // The header row of the window. It names a creator but no editman, so an editman found later
    // was put there by a save or by otherUserMoves.
    FStore->insert(QStringLiteral("SD_FormControl_Design"),
                   {{QStringLiteral("designCode"), Code}, {QStringLiteral("ParentHeight"), 300},
                    {QStringLiteral("Createman"), User}});
    // The blanks around the caption are deliberate: loadsTheWindow expects them gone from the
    // document and still expects no change to be reported.
    FStore->addControl(control(QStringLiteral("lblName"), QStringLiteral("TLabel"),
                               {{QStringLiteral("Caption"), QStringLiteral(" 名称 ")}}));
    FStore->addControl(control(QStringLiteral("edtName"), QStringLiteral("TEdit"), {{QStringLiteral("tabOrder"), 2}}));
    // A class the document does not design. It sits between two designed controls, so leaving it
    // out must not leave a gap in the places: rdoYes follows edtName directly.
    FStore->addControl(control(QStringLiteral("imgLogo"), QStringLiteral("TPaintBox")));
    // Hidden and required at once. The reset test needs this pair, since there a required control
    // must come out shown.
    FStore->addControl(control(QStringLiteral("rdoYes"), QStringLiteral("TRadioButton"),
                               {{QStringLiteral("Visible"), 0}, {QStringLiteral("isMust"), 1}}));
}

// The order matters. The document was given a QSqlDatabase handle, and Qt wants no such handle
// left when a connection is removed. The store goes last, when nothing is connected to it through
// this name.
void TstFormDesignDocument::cleanup()
{
    FDocument.reset();
    TStoreConnection::remove(Connection);
    FStore.reset();
}

// Opens the connection, builds the document and loads the window. The QVERIFY macros return
// without a value, so they cannot be used in a function that returns a reference. A failure here
// therefore ends the whole test program through qFatal, and a test that expects a failed load must
// not call this.
TFormDesignDocument& TstFormDesignDocument::open()
{
    // An empty string means the connection is open; other text is the reason it is not.
    const QString problem = TStoreConnection::open(Connection, FStore->connectionString());
    if (!problem.isEmpty())
        qFatal("cannot open the store: %s", qPrintable(problem));
    // The document gets the connection by its registered name, so TStoreConnection::open has to
    // succeed first.
    FDocument = std::make_unique<TFormDesignDocument>(QSqlDatabase::database(Connection), User);
    const TLoadOutcome loaded = FDocument->load(Code);
    if (loaded.result != TLoadOutcome::TResult::Loaded)
        qFatal("cannot load the window: %s", qPrintable(loaded.reason + loaded.name));
    return *FDocument;
}

qsizetype TstFormDesignDocument::placeOf(const QString& name) const
{
    // An exact comparison with the name as the document holds it: case counts here, although the
    // document itself ignores case when it looks for duplicates.
    for (qsizetype place = 0; place < FDocument->count(); ++place)
        if (FDocument->row(place).controlName == name)
            return place;
    return -1;
}

QVariant TstFormDesignDocument::column(const QString& name, const QString& column) const
{
    // A placeholder can stand for a value but not for a column name, so the column is put into the
    // text and the control's name is bound. The column must therefore be a literal from the tests.
    return FStore->scalar(QStringLiteral("select %1 from SD_FormControl_Design_sub where controlName = ?").arg(column),
                          {name});
}

// Writes straight to the tables, past the document, which goes on holding the values it loaded.
// The stamp in the header is what lets a later conflict name the other user; changing the
// control's row alone would leave that unknown.
void TstFormDesignDocument::otherUserMoves(const QString& name, int left)
{
    FStore->exec(QStringLiteral("update SD_FormControl_Design_sub set controlLeft = ? where controlName = ?"),
                 {left, name});
    FStore->exec(QStringLiteral("update SD_FormControl_Design set editman = ?, editTime = ? where designCode = ?"),
                 {QStringLiteral("李四"), QStringLiteral("2024-05-06 07:08:09"), Code});
}

void TstFormDesignDocument::loadsTheWindow()
{
    // Four rows are stored and three are counted, because the TPaintBox is skipped.
    TFormDesignDocument& document = open();
    // The class it does not design is left out; the others in the order inserted.
    QCOMPARE(document.count(), 3);
    QCOMPARE(document.row(0).controlName, QStringLiteral("lblName"));
    QCOMPARE(document.row(2).controlName, QStringLiteral("rdoYes"));
    QCOMPARE(document.designHeight(), 300);
    QCOMPARE(document.bounds(1), QRect(30, 40, 120, 24));
    // Only labels and flat speed buttons have the caption a save writes, trimmed.
    QCOMPARE(document.caption(0), std::optional<QString>(QStringLiteral("名称")));
    // An edit has no caption at all, which is nullopt and not an empty text. Code that treats the
    // two alike would give such controls a caption to write.
    QCOMPARE(document.caption(1), std::nullopt);
    QCOMPARE(document.values(1)[lcTabOrder], QVariant(2));
    // rdoYes was stored without a tab order. It must come back as an invalid variant, because 0 is
    // a real tab order, as savesWhatChanged shows by writing it.
    QVERIFY(!document.values(2)[lcTabOrder].isValid());
    // The document's flag is the reverse of the column: Visible 0 reads as hidden.
    QVERIFY(document.isHidden(2));
    QVERIFY(document.isRequired(2));
    QVERIFY(!document.isRequired(1));
    // Trimming the label's caption during the load must not count as an edit. Otherwise a window
    // that was merely opened would already ask to be saved.
    QVERIFY(!document.hasChanges());
}

void TstFormDesignDocument::loadStopsAtABadName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<TLoadOutcome::TResult>("result");
    QTest::addColumn<QString>("named");
    // A name that begins with a digit.
    QTest::newRow("not an identifier") << QStringLiteral("2nd") << TLoadOutcome::TResult::InvalidName
                                       << QStringLiteral("2nd");
    // The outer blanks are trimmed before the name is judged and reported, so the outcome names
    // "edt Last". The blank inside is what makes it invalid.
    QTest::newRow("a blank inside") << QStringLiteral(" edt Last ") << TLoadOutcome::TResult::InvalidName
                                    << QStringLiteral("edt Last");
}

// Does the work of open by hand, because open would end the program on the outcome this test
// wants.
void TstFormDesignDocument::loadStopsAtABadName()
{
    QFETCH(QString, name);
    QFETCH(TLoadOutcome::TResult, result);
    QFETCH(QString, named);
    // The bad row comes after the four from init and before edtLast. A load that skipped it and
    // went on would count four controls and not three.
    FStore->addControl(control(name));
    FStore->addControl(control(QStringLiteral("edtLast")));
    QVERIFY(TStoreConnection::open(Connection, FStore->connectionString()).isEmpty());
    FDocument = std::make_unique<TFormDesignDocument>(QSqlDatabase::database(Connection), User);
    const TLoadOutcome loaded = FDocument->load(Code);
    QCOMPARE(loaded.result, result);
    QCOMPARE(loaded.name, named);
    // The controls before it stay loaded, none after it.
    QCOMPARE(FDocument->count(), 3);
}

// Names count as the same when they match after trimming and without regard to case. An empty
// leftOut means that the pair is not reported and edtName stays designed.
void TstFormDesignDocument::duplicateNamesAreLeftOut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("controlClass");
    QTest::addColumn<QStringList>("leftOut");
    // The report gives each name as it is stored, blanks and capitals included, so that the rows
    // can be found again.
    QTest::newRow("in another case") << QStringLiteral(" EDTNAME ") << QStringLiteral("TEdit")
                                     << QStringList{QStringLiteral("edtName"), QStringLiteral(" EDTNAME ")};
    // The second row would not be designed anyway, yet it still makes the name ambiguous. Both
    // rows are reported and the edit is left out.
    QTest::newRow("a row of a class not designed") << QStringLiteral("edtName") << QStringLiteral("TPaintBox")
                                                   << QStringList{QStringLiteral("edtName"), QStringLiteral("edtName")};
    // Both rows are of the skipped class, so no designed control shares the name and there is
    // nothing to report.
    QTest::newRow("two rows of a class not designed") << QStringLiteral("IMGLOGO") << QStringLiteral("TPaintBox")
                                                      << QStringList();
}

void TstFormDesignDocument::duplicateNamesAreLeftOut()
{
    QFETCH(QString, name);
    QFETCH(QString, controlClass);
    QFETCH(QStringList, leftOut);
    // The left of 300 tells this row from the first one, which has 30. The last check uses it to
    // see that neither row was written.
    FStore->addControl(control(name, controlClass, {{QStringLiteral("controlLeft"), 300}}));
    FStore->addControl(control(QStringLiteral("edtLast")));
    TFormDesignDocument& document = open();
    QStringList names;
    for (const TDuplicateRow& row : document.duplicates())
        names << row.controlName;
    QCOMPARE(names, leftOut);
    // Every other control is designed, and a save of all of them leaves the
    // rows of the name as they were.
    QCOMPARE(document.count(), 4 - (leftOut.isEmpty() ? 0 : 1));
    QVERIFY(placeOf(QStringLiteral("edtLast")) >= 0);
    QCOMPARE(placeOf(QStringLiteral("edtName")) < 0, !leftOut.isEmpty());
    // Moves every loaded control, so the save has something to write for each of them. If it
    // reached the duplicate rows, their left would become 7.
    QList<std::pair<qsizetype, QRect>> moved;
    for (qsizetype place = 0; place < document.count(); ++place)
        moved.append({place, QRect(7, 8, 90, 20)});
    document.setBounds(moved);
    // The callback would keep this user's values if it were asked, so a conflict could not hide a
    // write to the wrong row.
    QCOMPARE(int(document.save([](const TSaveConflict&) { return true; }).result),
             int(TDesignWriteOutcome::TResult::Written));
    QCOMPARE(column(QStringLiteral("edtLast"), QStringLiteral("controlLeft")).toInt(), 7);
    // Selects by the trimmed, lower-case name to get both spellings, ordered by id: the first row
    // still has 30 and the added one 300.
    if (!leftOut.isEmpty())
        QCOMPARE(FStore->rows(QStringLiteral("select controlLeft from SD_FormControl_Design_sub "
                                             "where lower(trim(controlName)) = 'edtname' order by id")),
                 (QList<QVariantList>{{30}, {300}}));
}

void TstFormDesignDocument::savesWhatChanged()
{
    TFormDesignDocument& document = open();
    // The spies are made after open, so signals sent while loading are not counted.
    QSignalSpy changed(&document, &TFormDesignDocument::controlChanged);
    QSignalSpy designChanged(&document, &TFormDesignDocument::designChanged);
    // Place 1 really moves. Place 2 is given the bounds it already has, which must neither signal
    // nor count as a change.
    document.setBounds({{1, QRect(5, 6, 70, 20)}, {2, QRect(30, 40, 120, 24)}});
    // The one that did not move is not told.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().value<qsizetype>(), qsizetype(1));
    // One call of setBounds gives one designChanged, however many controls it was passed.
    QCOMPARE(designChanged.size(), 1);
    document.setDesignHeight(350);
    // Takes edtName from tab order 2 to 0. Zero has to be stored as a value and not taken for a
    // missing one.
    document.setTabOrders({{1, 0}}, 1);
    QVERIFY(document.hasChanges());
    // Untouched columns are written as they were.
    FStore->exec(QStringLiteral("update SD_FormControl_Design_sub set controlWidth = 99 where controlName = 'lblName'"));

    // Nothing here is in conflict, so no question needs to be passed.
    QCOMPARE(int(document.save({}).result), int(TDesignWriteOutcome::TResult::Written));
    QVERIFY(!document.hasChanges());
    QCOMPARE(FStore->rows(QStringLiteral("select controlLeft, controlTop, controlWidth, controlHeight, tabOrder "
                                         "from SD_FormControl_Design_sub where controlName = 'edtName'")),
             (QList<QVariantList>{{5, 6, 70, 20, 0}}));
    // The document still believes the label's width is the one it loaded. Had the save written all
    // columns of all controls, the 99 stored meanwhile would be lost.
    QCOMPARE(column(QStringLiteral("lblName"), QStringLiteral("controlWidth")).toInt(), 99);
    QCOMPARE(FStore->rows(QStringLiteral("select editman, ParentHeight from SD_FormControl_Design")),
             (QList<QVariantList>{{User, 350}}));
}

// The type of value chooses the method under test: a bool goes to setHidden, a text to setCaption.
// For hiding, stored is the opposite of value, because true for hidden is Visible 0.
void TstFormDesignDocument::writesAColumnAtOnce_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("hide") << QStringLiteral("edtName") << QStringLiteral("Visible") << QVariant(true) << QVariant(0);
    QTest::newRow("show") << QStringLiteral("rdoYes") << QStringLiteral("Visible") << QVariant(false) << QVariant(1);
    QTest::newRow("caption") << QStringLiteral("lblName") << QStringLiteral("Caption") << QVariant(QStringLiteral("全名"))
                             << QVariant(QStringLiteral("全名"));
}

// setHidden and setCaption write to the store themselves. No save follows, and afterwards the
// document must have nothing pending.
void TstFormDesignDocument::writesAColumnAtOnce()
{
    QFETCH(QString, name);
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QVariant, stored);
    TFormDesignDocument& document = open();
    // Found by name; the local variable column hides the method of that name, which is why the
    // checks below call it through this.
    const qsizetype place = placeOf(name);
    // A label takes the size of its new caption.
    document.setCaptionMeasure([](qsizetype, const QString& caption) { return QSize(int(caption.size()) * 10, 14); });
    // Counts one signal for the whole operation, even for a caption that changes the text and the
    // size together.
    QSignalSpy designChanged(&document, &TFormDesignDocument::designChanged);
    const TDesignWriteOutcome outcome = value.typeId() == QMetaType::Bool
                                            ? document.setHidden(place, value.toBool())
                                            : document.setCaption(place, value.toString());
    QCOMPARE(int(outcome.result), int(TDesignWriteOutcome::TResult::Written));
    QCOMPARE(designChanged.size(), 1);
    // Compared as text, so it does not matter which integer type the database driver returns.
    QCOMPARE(this->column(name, column).toString(), stored.toString());
    if (value.typeId() == QMetaType::Bool) {
        QCOMPARE(document.isHidden(place), value.toBool());
    } else {
        QCOMPARE(document.caption(place), std::optional<QString>(value.toString()));
        // The new size is written with the caption: nothing is left unsaved.
        QCOMPARE(document.bounds(place).size(), QSize(20, 14));
        QCOMPARE(this->column(name, QStringLiteral("controlWidth")).toInt(), 20);
        QCOMPARE(this->column(name, QStringLiteral("controlHeight")).toInt(), 14);
    }
    QVERIFY(!document.hasChanges());
    QVERIFY(!document.hasUnsavedEdits());
}

// This user always moves edtName from 30 to 7, and the other user moves a control to 99.
// storedLeft is the left of edtName after the save, so 99 can appear there only when theirs was
// kept.
void TstFormDesignDocument::anotherSaveIsMerged_data()
{
    QTest::addColumn<bool>("bothMoved");
    QTest::addColumn<bool>("keepMine");
    QTest::addColumn<int>("storedLeft");
    QTest::newRow("another control") << false << false << 7;
    QTest::newRow("the same, mine kept") << true << true << 7;
    QTest::newRow("the same, theirs kept") << true << false << 99;
}

void TstFormDesignDocument::anotherSaveIsMerged()
{
    QFETCH(bool, bothMoved);
    QFETCH(bool, keepMine);
    QFETCH(int, storedLeft);
    TFormDesignDocument& document = open();
    const qsizetype edit = placeOf(QStringLiteral("edtName"));
    const qsizetype label = placeOf(QStringLiteral("lblName"));
    // The other three numbers are the loaded ones, so the left is the one value that differs.
    document.setBounds({{edit, QRect(7, 40, 120, 24)}});
    // Done after the load and after this user's edit, so the store no longer holds what the
    // document started from.
    otherUserMoves(bothMoved ? QStringLiteral("edtName") : QStringLiteral("lblName"), 99);

    QList<TSaveConflict> asked;
    // The callback records each conflict and gives the prepared answer: true keeps this user's
    // values, false takes the stored ones.
    const TDesignWriteOutcome outcome = document.save([&](const TSaveConflict& conflict) {
        asked << conflict;
        return keepMine;
    });
    QCOMPARE(int(outcome.result), int(TDesignWriteOutcome::TResult::Written));
    QCOMPARE(column(QStringLiteral("edtName"), QStringLiteral("controlLeft")).toInt(), storedLeft);
    // Document and store must agree after the save. With theirs kept, the 7 on the screen has to
    // turn into 99.
    QCOMPARE(document.bounds(edit).x(), storedLeft);
    if (!bothMoved) {
        // What only the other user changed is kept and shown.
        QVERIFY(asked.isEmpty());
        QCOMPARE(document.bounds(label).x(), 99);
        QCOMPARE(column(QStringLiteral("lblName"), QStringLiteral("controlLeft")).toInt(), 99);
        return;
    }
    QCOMPARE(asked.size(), 1);
    // The conflict lists the places concerned. The height is marked separately and must stay
    // unmarked, since neither user changed it.
    QCOMPARE(asked.first().places, QList<qsizetype>{edit});
    QVERIFY(!asked.first().height);
    // Comes from the editman that otherUserMoves wrote into the header.
    QCOMPARE(asked.first().savedBy, std::optional<QString>(QStringLiteral("李四")));
    QVERIFY(!document.hasChanges());
}

// Deleting happens in the document: the row stays in the store and the control keeps its place, so
// edit remains valid for isDeleted and restoreControls.
void TstFormDesignDocument::deletedControlsAreNotSaved()
{
    TFormDesignDocument& document = open();
    const qsizetype edit = placeOf(QStringLiteral("edtName"));
    QSignalSpy deleted(&document, &TFormDesignDocument::controlDeleted);
    QSignalSpy restored(&document, &TFormDesignDocument::controlRestored);
    // The change is made before the deletion, so that there is something for the deletion to hold
    // back.
    document.setBounds({{edit, QRect(1, 2, 3, 4)}});
    document.deleteControls({edit});
    QCOMPARE(deleted.size(), 1);
    QVERIFY(document.isDeleted(edit));
    // A deleted control's pending change does not count, and as the only one here it leaves
    // nothing unsaved.
    QVERIFY(!document.hasChanges());
    // A save with nothing pending still reports Written. The left read next is the stored 30 and
    // not the 1 that was set.
    QCOMPARE(int(document.save({}).result), int(TDesignWriteOutcome::TResult::Written));
    QCOMPARE(column(QStringLiteral("edtName"), QStringLiteral("controlLeft")).toInt(), 30);

    // Brought back, it has its change, which the next save writes.
    document.restoreControls({edit});
    QCOMPARE(restored.size(), 1);
    // The first save must not have dropped the held change: once the control is back, its left of
    // 1 is pending again.
    QVERIFY(document.hasChanges());
    QCOMPARE(int(document.save({}).result), int(TDesignWriteOutcome::TResult::Written));
    QCOMPARE(column(QStringLiteral("edtName"), QStringLiteral("controlLeft")).toInt(), 1);
}

void TstFormDesignDocument::resetsToTheRegisteredDefaults()
{
    // Stores a default with bounds 1, 2, 50 x 30 and Visible 1. The insert of more replaces
    // entries with the same key, which is how a caller changes Visible to 0.
    const auto registered = [this](const QString& name, const QString& cls, const QVariantMap& more) {
        QVariantMap row{{QStringLiteral("designCode"), Code},        {QStringLiteral("controlName"), name},
                        {QStringLiteral("controlClass"), cls},       {QStringLiteral("controlLeft"), 1},
                        {QStringLiteral("controlTop"), 2},           {QStringLiteral("controlWidth"), 50},
                        {QStringLiteral("controlHeight"), 30},       {QStringLiteral("Visible"), 1}};
        row.insert(more);
        FStore->insert(QStringLiteral("SD_FormControl_Default"), row);
    };
    // Capitals and a trailing blank on purpose: the default must find lblName regardless of case,
    // and its caption must arrive trimmed.
    registered(QStringLiteral("LBLNAME"), QStringLiteral("TLabel"), {{QStringLiteral("Caption"), QStringLiteral("姓名 ")}});
    registered(QStringLiteral("edtName"), QStringLiteral("TEdit"), {{QStringLiteral("Visible"), 0}});
    // Registered as hidden, while the control is required. The two contradict each other, and
    // required has to win.
    registered(QStringLiteral("rdoYes"), QStringLiteral("TRadioButton"), {{QStringLiteral("Visible"), 0}});
    TFormDesignDocument& document = open();
    // Defaults are a separate step after load; the state checked next must be Known before the
    // looks can be relied on.
    document.readDefaults();
    QCOMPARE(document.defaultsState(), TDefaultsState::Known);

    // Works out the looks without applying them. They take effect in setLooks and reach the store
    // with the save.
    const QList<TDesignLook> looks = document.defaultLooks({0, 1, 2});
    QCOMPARE(looks.size(), 3);
    // The label takes the registered caption, trimmed.
    QCOMPARE(looks.at(0), (TDesignLook{0, QRect(1, 2, 50, 30), QStringLiteral("姓名"), false}));
    // The edit gets no caption, in line with loadsTheWindow, and the true at the end is the hidden
    // flag from Visible 0.
    QCOMPARE(looks.at(1), (TDesignLook{1, QRect(1, 2, 50, 30), std::nullopt, true}));
    // A radio button keeps its height; a required control stays shown.
    QCOMPARE(looks.at(2), (TDesignLook{2, QRect(1, 2, 50, 24), std::nullopt, false}));

    document.setLooks(looks);
    QCOMPARE(int(document.save({}).result), int(TDesignWriteOutcome::TResult::Written));
    QCOMPARE(FStore->rows(QStringLiteral("select controlLeft, controlWidth, controlHeight, Visible, Caption "
                                         "from SD_FormControl_Design_sub where controlName = 'lblName'")),
             (QList<QVariantList>{{1, 50, 30, 1, QStringLiteral("姓名")}}));
    QCOMPARE(column(QStringLiteral("edtName"), QStringLiteral("Visible")).toInt(), 0);
    // The row started with Visible 0, so the 1 shows that the reset made the required control
    // visible and that the save wrote it.
    QCOMPARE(column(QStringLiteral("rdoYes"), QStringLiteral("Visible")).toInt(), 1);
}

void TstFormDesignDocument::nullDefaultsKeepTheControlsOwn()
{
    // Registered with its top alone: the rest is no default, not zero.
    FStore->insert(QStringLiteral("SD_FormControl_Default"),
                   {{QStringLiteral("designCode"), Code}, {QStringLiteral("controlName"), QStringLiteral("edtName")},
                    {QStringLiteral("controlClass"), QStringLiteral("TEdit")}, {QStringLiteral("controlTop"), 5},
                    {QStringLiteral("Visible"), 1}});
    TFormDesignDocument& document = open();
    document.readDefaults();
    const qsizetype edit = placeOf(QStringLiteral("edtName"));
    // Taken before the defaults are asked for: 30, 40, 120 x 24. The expected look is 30, 5, 120 x
    // 24, with the top alone replaced. Reading NULL as 0 would shrink the control to nothing in
    // the corner.
    const QRect own = document.bounds(edit);
    const QList<TDesignLook> looks = document.defaultLooks({edit});
    QCOMPARE(looks.size(), 1);
    QCOMPARE(looks.constFirst().bounds, QRect(own.x(), 5, own.width(), own.height()));
}

void TstFormDesignDocument::failedWritesKeepTheChanges()
{
    TFormDesignDocument& document = open();
    const qsizetype edit = placeOf(QStringLiteral("edtName"));
    QSignalSpy failed(&document, &TFormDesignDocument::columnWriteFailed);
    document.setBounds({{edit, QRect(8, 9, 120, 24)}});
    // Makes the store reject updates of control rows. The name given here is the one allow needs
    // to lift the refusal.
    FStore->refuse(QStringLiteral("refuse"), QStringLiteral("BEFORE UPDATE ON SD_FormControl_Design_sub"));

    const TDesignWriteOutcome saved = document.save({});
    QCOMPARE(int(saved.result), int(TDesignWriteOutcome::TResult::Failed));
    QVERIFY(!saved.reason.isEmpty());
    // The document may treat changes as saved only after the store has accepted them. Clearing
    // them earlier would lose the move to 8, 9.
    QVERIFY(document.hasChanges());
    QCOMPARE(document.bounds(edit), QRect(8, 9, 120, 24));
    // The same refusal met by a column written at once. Here the old value comes back, unlike the
    // bounds, which stay as edited.
    QCOMPARE(int(document.setHidden(edit, true).result), int(TDesignWriteOutcome::TResult::Failed));
    // Both writes have failed by now, but one signal is counted: columnWriteFailed belongs to the
    // immediate write, while a failed save reports through its outcome.
    QCOMPARE(failed.size(), 1);
    QVERIFY(!document.isHidden(edit));

    // Once the store takes writes again, the same changes are saved.
    FStore->allow(QStringLiteral("refuse"));
    QCOMPARE(int(document.save({}).result), int(TDesignWriteOutcome::TResult::Written));
    QCOMPARE(column(QStringLiteral("edtName"), QStringLiteral("controlLeft")).toInt(), 8);
    QVERIFY(!document.hasChanges());
}

// Runs the tests with a core application and no GUI. The moc file has to be included after it
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TstFormDesignDocument)
#include "tst_FormDesignDocument.moc"
