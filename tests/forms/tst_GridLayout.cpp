// Layout files of the list views: where they go, what they keep, and that a
// name cannot lead a file out of its folder.
#include "forms/views/TFieldGridView.h"
#include "forms/griddesigner/TGridLayout.h"
#include "forms/griddesigner/TGridLayoutText.h"
#include "store/TClientTable.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QRandomGenerator>
#include <QSettings>
#include <QTest>

#include <memory>
#include <sys/stat.h>

namespace {

// The group is the folder below Layout that these tests write to. It is used by nothing else here,
// so cleanup() can delete it whole after each test.
const QString Group = QStringLiteral("tst_GridLayout");

// Members not passed in keep the defaults of TViewColumn; testColumns() sets the hidden and
// customisable flags afterwards where it needs them.
TViewColumn column(const QString& name, const QString& caption, const QString& field)
{
    TViewColumn c;
    c.name = name;
    c.caption = caption;
    c.fieldName = field;
    return c;
}

// The place in this list is the logical section index used throughout the tests: 0 and 1 start
// visible, 2 starts hidden, and 3 starts hidden and is not offered for customisation. Field "d"
// has no column in the table of init(), yet the view still has a section 3.
QList<TViewColumn> testColumns()
{
    TViewColumn c = column(QStringLiteral("vc"), QStringLiteral("丙"), QStringLiteral("c"));
    c.hidden = true;
    TViewColumn d = column(QStringLiteral("vd"), QStringLiteral("丁"), QStringLiteral("d"));
    d.hidden = true;
    d.customisable = false;
    return {column(QStringLiteral("va"), QStringLiteral("甲"), QStringLiteral("a")),
            column(QStringLiteral("vb"), QStringLiteral("乙"), QStringLiteral("b")), c, d};
}

} // namespace

// Most tests arrange the header of one view, save it, and restore into a second, freshly made
// view, so that whatever the second one shows can only have come from the file. Tests of bad input
// compare layoutState() before and after instead, since a refused file must change nothing. An
// empty string from SaveGridLayout or RestoreGridLayout means there is nothing to report, other
// text is the message. Qt Test pairs each slot with the _data slot of the same name and runs that
// one before init(), so FTable is null while rows are being built.
class tst_GridLayout : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cleanupTestCase();

    void roundTripKeepsTheArrangement();
    void missingFileRestoresNothing();
    void paddedNameFindsTheTrimmedFile();
    void secondSaveReplacesTheFirst();
    void unreadableStateIsReported();
    void fixedColumnsStayHidden();
    void hostileNameWritesNothing_data();
    void hostileNameWritesNothing();
    void dotsInsideANameAreKept();
    void earlierHeaderStateIsRead();
    void hostileValuesLeaveTheViewAsDesigned_data();
    void hostileValuesLeaveTheViewAsDesigned();
    void damagedBytesNeverCrash_data();
    void damagedBytesNeverCrash();
    void fileThatIsRefused_data();
    void fileThatIsRefused();

private:
    std::unique_ptr<TFieldGridView> makeView();
    // Spelled out here rather than taken from GridLayoutFileName, so that the round trip test can
    // check that function against an independent path.
    static QString folder() { return QCoreApplication::applicationDirPath() + QStringLiteral("/Layout/") + Group; }
    static QStringList filesUnder(const QString& path);
    static void writeFile(const QString& name, const QByteArray& content);
    static QByteArray arrangedHeaderState();

    // Views get the bare pointer, so the table has to outlive them. It does in the test functions,
    // because their views are locals and are gone before cleanup() resets it.
    std::unique_ptr<TClientTable> FTable;
};

void tst_GridLayout::init()
{
    FTable = std::make_unique<TClientTable>();
    QVERIFY(FTable->defineColumns({{QStringLiteral("a"), QMetaType(QMetaType::Int)},
                                   {QStringLiteral("b"), QMetaType(QMetaType::QString)},
                                   {QStringLiteral("c"), QMetaType(QMetaType::QString)}})
                .isEmpty());
    // The rows are (0, "z"), (1, "y") and (2, "x"): column a rises while column b falls, so
    // descending order on b starts with source row 0 and descending order on a with source row 2.
    for (int i = 0; i < 3; ++i)
        QVERIFY(FTable->appendRow({i, QString(QChar(u'z' - i)), QString()}).isEmpty());
}

void tst_GridLayout::cleanup()
{
    FTable.reset();
    // Runs after every data row as well, so no row finds a file left by the one before. For a link
    // only the link is removed, not what it points to.
    QDir(folder()).removeRecursively();
}

void tst_GridLayout::cleanupTestCase()
{
    // rmdir removes only an empty folder, so layouts kept there by other groups survive.
    QDir().rmdir(QCoreApplication::applicationDirPath() + QStringLiteral("/Layout"));
}

std::unique_ptr<TFieldGridView> tst_GridLayout::makeView()
{
    auto view = std::make_unique<TFieldGridView>();
    // The object name is the section of the layout file that belongs to this view. The contents
    // written by hand below start with [Tv1] for that reason, and would not be found under another
    // name.
    view->setObjectName(QStringLiteral("Tv1"));
    view->bind(FTable.get(), testColumns());
    return view;
}

// Walks subfolders too, so a file written one level too deep shows up. A folder that does not
// exist gives an empty list, which lets callers compare before and after without creating it.
QStringList tst_GridLayout::filesUnder(const QString& path)
{
    QStringList files;
    const QDir dir(path);
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
        files << (entry.isDir() ? filesUnder(entry.filePath()) : QStringList{entry.filePath()});
    return files;
}

void tst_GridLayout::roundTripKeepsTheArrangement()
{
    const auto saved = makeView();
    QHeaderView* header = saved->horizontalHeader();
    header->resizeSection(0, 171);
    // moveSection takes visual positions, while resizeSection and setSectionHidden take logical
    // indices. Section 2 goes to the front, giving the visual order 2, 0, 1, 3; the calls after it
    // still mean the same columns.
    header->moveSection(2, 0);
    header->setSectionHidden(2, false);
    header->setSectionHidden(1, true);
    saved->sortByColumn(1, Qt::DescendingOrder);
    QCOMPARE(SaveGridLayout(QStringLiteral("窗口Tv1"), saved.get(), Group), QString());
    QVERIFY(QFile::exists(folder() + QStringLiteral("/窗口Tv1.dbg")));
    QCOMPARE(GridLayoutFileName(QStringLiteral("窗口Tv1"), Group), folder() + QStringLiteral("/窗口Tv1.dbg"));

    const auto restored = makeView();
    QCOMPARE(RestoreGridLayout(QStringLiteral("窗口Tv1"), restored.get(), Group), QString());
    QHeaderView* again = restored->horizontalHeader();
    QCOMPARE(again->sectionSize(0), 171);
    QCOMPARE(again->visualIndex(2), 0);
    QVERIFY(!again->isSectionHidden(2));
    QVERIFY(again->isSectionHidden(1));
    QCOMPARE(again->sortIndicatorSection(), 1);
    QCOMPARE(again->sortIndicatorOrder(), Qt::DescendingOrder);
    // The rows follow the restored sorting.
    QCOMPARE(restored->model()->index(0, 1).data().toString(), QStringLiteral("z"));
    QCOMPARE(restored->sourceRow(restored->model()->index(0, 0)), 0);
    QCOMPARE(restored->sourceRow(restored->model()->index(2, 0)), 2);
    // Sorting anew after the restore shows that the view is still live: column a holds 0, 1, 2, so
    // the row on top now maps back to source row 2.
    restored->sortByColumn(0, Qt::DescendingOrder);
    QCOMPARE(restored->sourceRow(restored->model()->index(0, 0)), 2);
}

void tst_GridLayout::missingFileRestoresNothing()
{
    const auto view = makeView();
    const TGridColumnsLayout before = view->layoutState();
    QCOMPARE(RestoreGridLayout(QStringLiteral("never saved"), view.get(), Group), QString());
    QCOMPARE(view->layoutState(), before);
    // Looking for a layout must not create the folder. This relies on cleanup() having removed it
    // after the previous test.
    QVERIFY(!QDir(folder()).exists());
}

void tst_GridLayout::paddedNameFindsTheTrimmedFile()
{
    const auto saved = makeView();
    saved->horizontalHeader()->resizeSection(1, 144);
    // Blanks at both ends are dropped and the one inside the name stays, so the padded and the
    // plain name lead to the same file.
    QCOMPARE(SaveGridLayout(QStringLiteral("  表格 Tv1  "), saved.get(), Group), QString());
    QCOMPARE(filesUnder(folder()), QStringList{folder() + QStringLiteral("/表格 Tv1.dbg")});

    const auto restored = makeView();
    QCOMPARE(RestoreGridLayout(QStringLiteral("表格 Tv1"), restored.get(), Group), QString());
    QCOMPARE(restored->horizontalHeader()->sectionSize(1), 144);
}

void tst_GridLayout::secondSaveReplacesTheFirst()
{
    const auto view = makeView();
    view->horizontalHeader()->resizeSection(0, 150);
    QCOMPARE(SaveGridLayout(QStringLiteral("twice"), view.get(), Group), QString());
    {
        QSettings file(GridLayoutFileName(QStringLiteral("twice"), Group), QSettings::IniFormat);
        file.setValue(QStringLiteral("Stale/Key"), 1);
    }
    view->horizontalHeader()->resizeSection(0, 60);
    view->horizontalHeader()->setSectionHidden(0, true);
    QCOMPARE(SaveGridLayout(QStringLiteral("twice"), view.get(), Group), QString());

    QSettings file(GridLayoutFileName(QStringLiteral("twice"), Group), QSettings::IniFormat);
    QVERIFY(!file.contains(QStringLiteral("Stale/Key")));
    QVERIFY(file.contains(QStringLiteral("Tv1/Columns")));
    const auto restored = makeView();
    QCOMPARE(RestoreGridLayout(QStringLiteral("twice"), restored.get(), Group), QString());
    QVERIFY(restored->horizontalHeader()->isSectionHidden(0));
    // A hidden section reports size 0. The width of 60 set before hiding must be saved all the
    // same, and it appears once the section is shown again.
    QCOMPARE(restored->horizontalHeader()->sectionSize(0), 0);
    restored->horizontalHeader()->setSectionHidden(0, false);
    QCOMPARE(restored->horizontalHeader()->sectionSize(0), 60);
}

void tst_GridLayout::unreadableStateIsReported()
{
    QVERIFY(QDir().mkpath(folder()));
    {
        QSettings file(GridLayoutFileName(QStringLiteral("broken"), Group), QSettings::IniFormat);
        // QSettings stores this as the key HeaderState in the section [Tv1], the place where the
        // earlier format is looked for.
        file.setValue(QStringLiteral("Tv1/HeaderState"), QStringLiteral("bm90IGEgaGVhZGVy"));
    }
    const auto view = makeView();
    const TGridColumnsLayout before = view->layoutState();
    QVERIFY(!RestoreGridLayout(QStringLiteral("broken"), view.get(), Group).isEmpty());
    QCOMPARE(view->layoutState(), before);
}

void tst_GridLayout::fixedColumnsStayHidden()
{
    // A layout that shows a column not offered for customisation does not bring it back.
    const auto saved = makeView();
    // Shown directly through the header, past the customisable flag, so that the saved view really
    // has the column visible.
    saved->horizontalHeader()->setSectionHidden(3, false);
    QCOMPARE(SaveGridLayout(QStringLiteral("fixed"), saved.get(), Group), QString());
    const auto restored = makeView();
    QCOMPARE(RestoreGridLayout(QStringLiteral("fixed"), restored.get(), Group), QString());
    QVERIFY(restored->horizontalHeader()->isSectionHidden(3));
}

void tst_GridLayout::hostileNameWritesNothing_data()
{
    QTest::addColumn<QString>("name");
    // From Layout/tst_GridLayout two steps up is the application folder, so this name would end as
    // escapeTv1.dbg beside the test program, the first path checked in the test.
    QTest::newRow("up and out") << QStringLiteral("../../escapeTv1");
    QTest::newRow("backslashes") << QStringLiteral("..\\..\\escapeTv1");
    QTest::newRow("subfolder") << QStringLiteral("sub/escapeTv1");
    QTest::newRow("absolute") << QStringLiteral("/tmp/escapeTv1");
    QTest::newRow("parent only") << QStringLiteral("..");
    // 300 characters of three UTF-8 bytes each make 900 bytes, while common file systems allow 255
    // for one name. Here the name stays in the folder but cannot be created, and the save must
    // report that.
    QTest::newRow("too long for a file name") << QString(300, u'长') + QStringLiteral("Tv1");
}

void tst_GridLayout::hostileNameWritesNothing()
{
    QFETCH(QString, name);
    const QString appDir = QCoreApplication::applicationDirPath();
    // Taken from Layout and not just from the group folder, so that a file landing in a
    // neighbouring group or a subfolder is noticed as well.
    const QStringList before = filesUnder(appDir + QStringLiteral("/Layout"));
    const auto view = makeView();
    QVERIFY(!SaveGridLayout(name, view.get(), Group).isEmpty());
    QCOMPARE(filesUnder(appDir + QStringLiteral("/Layout")), before);
    for (const QString& escaped : {appDir + QStringLiteral("/escapeTv1.dbg"), appDir + QStringLiteral("/../escapeTv1.dbg"),
                                   QStringLiteral("/tmp/escapeTv1.dbg")})
        QVERIFY2(!QFile::exists(escaped), qPrintable(escaped));
    // Restoring under a refused name counts as having no saved layout: no message, the same as for
    // a missing file.
    QCOMPARE(RestoreGridLayout(name, view.get(), Group), QString());
}

// Puts raw bytes where RestoreGridLayout will look for them. The folder is made first because
// QFile does not create it. A failed check returns from this helper only; the calling test is
// marked as failed but runs on.
void tst_GridLayout::writeFile(const QString& name, const QByteArray& content)
{
    QVERIFY(QDir().mkpath(folder()));
    QFile file(GridLayoutFileName(name, Group));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

// The header state that earlier versions kept: columns moved, resized, one hidden, sorted.
QByteArray tst_GridLayout::arrangedHeaderState()
{
    // Uses a table of its own instead of FTable, because the data functions call this before
    // init() has made one.
    TFieldGridView view;
    TClientTable table;
    (void)table.defineColumns({{QStringLiteral("a"), QMetaType(QMetaType::Int)}});
    view.bind(&table, testColumns());
    QHeaderView* header = view.horizontalHeader();
    header->resizeSection(0, 171);
    header->moveSection(2, 0);
    header->setSectionHidden(2, false);
    // The width is set before the section is hidden, so the state carries 99 for a hidden column;
    // earlierHeaderStateIsRead() shows the column again to check it.
    header->resizeSection(1, 99);
    header->setSectionHidden(1, true);
    view.sortByColumn(0, Qt::DescendingOrder);
    return header->saveState();
}

void tst_GridLayout::dotsInsideANameAreKept()
{
    // Captions like "订单查询..." are common; only "." and ".." as whole names lead out.
    const auto saved = makeView();
    saved->horizontalHeader()->resizeSection(0, 123);
    QCOMPARE(SaveGridLayout(QStringLiteral("订单查询...Tv1"), saved.get(), Group), QString());
    QVERIFY(QFile::exists(folder() + QStringLiteral("/订单查询...Tv1.dbg")));
    const auto restored = makeView();
    QCOMPARE(RestoreGridLayout(QStringLiteral("订单查询...Tv1"), restored.get(), Group), QString());
    QCOMPARE(restored->horizontalHeader()->sectionSize(0), 123);

    // Trimming comes before the check: " . " becomes "." and is refused. The group is held to the
    // same rule as the name, and the file list below proves that neither call wrote anything.
    QVERIFY(!SaveGridLayout(QStringLiteral(" . "), saved.get(), Group).isEmpty());
    QVERIFY(!SaveGridLayout(QStringLiteral("Tv1"), saved.get(), QStringLiteral("..")).isEmpty());
    QCOMPARE(filesUnder(folder()), QStringList{folder() + QStringLiteral("/订单查询...Tv1.dbg")});
}

void tst_GridLayout::earlierHeaderStateIsRead()
{
    // Writes the older form of the file, a single Base64 value holding the whole QHeaderView
    // state, in place of one key per column property.
    writeFile(QStringLiteral("earlier"), "[Tv1]\nHeaderState=" + arrangedHeaderState().toBase64() + "\n");
    const auto view = makeView();
    QCOMPARE(RestoreGridLayout(QStringLiteral("earlier"), view.get(), Group), QString());
    QHeaderView* header = view->horizontalHeader();
    QCOMPARE(header->sectionSize(0), 171);
    QCOMPARE(header->visualIndex(2), 0);
    QVERIFY(!header->isSectionHidden(2));
    QVERIFY(header->isSectionHidden(1));
    QVERIFY(header->isSectionHidden(3));
    QCOMPARE(header->sortIndicatorSection(), 0);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    header->setSectionHidden(1, false);
    QCOMPARE(header->sectionSize(1), 99);
}

void tst_GridLayout::hostileValuesLeaveTheViewAsDesigned_data()
{
    QTest::addColumn<QByteArray>("content");
    // The baseline for the rows below: four columns, positions 1, 0, 2, 3 with each used once,
    // plain widths and flags of 0 or 1. Each row spoils one thing, so a failure points to one
    // check.
    const QByteArray sound = "[Tv1]\nColumns=4\nSortColumn=1\nSortOrder=0\n"
                             "Column0.Position=1\nColumn0.Width=50\nColumn0.Hidden=0\n"
                             "Column1.Position=0\nColumn1.Width=60\nColumn1.Hidden=0\n"
                             "Column2.Position=2\nColumn2.Width=70\nColumn2.Hidden=1\n"
                             "Column3.Position=3\nColumn3.Width=80\nColumn3.Hidden=1\n";
    // Works on a copy. A search text that does not occur in the baseline changes nothing, so the
    // two must be edited together.
    const auto with = [&sound](const char* from, const char* to) { return QByteArray(sound).replace(from, to); };
    QTest::newRow("column count of another view") << with("Columns=4", "Columns=2000000000");
    // Both columns now claim position 1 and none has 0, so the positions no longer form an order.
    QTest::newRow("position twice") << with("Column1.Position=0", "Column1.Position=1");
    QTest::newRow("position past the end") << with("Column3.Position=3", "Column3.Position=2147483647");
    QTest::newRow("negative position") << with("Column0.Position=1", "Column0.Position=-1");
    QTest::newRow("width near 2^31") << with("Column0.Width=50", "Column0.Width=2147483647");
    QTest::newRow("negative width") << with("Column0.Width=50", "Column0.Width=-5");
    QTest::newRow("width not a number") << with("Column0.Width=50", "Column0.Width=wide");
    QTest::newRow("width missing") << with("Column0.Width=50\n", "");
    // Four columns have the indices 0 to 3, so 4 is the first one out of range.
    QTest::newRow("sort column past the end") << with("SortColumn=1", "SortColumn=4");
    QTest::newRow("sort order unknown") << with("SortOrder=0", "SortOrder=7");
    QTest::newRow("hidden neither 0 nor 1") << with("Column2.Hidden=1", "Column2.Hidden=-1");
    // A semicolon starts a comment in an INI file, so the keys stay as they were and only the
    // size, now above MaxLayoutFileSize, is wrong.
    QTest::newRow("larger than any layout") << sound + QByteArray(MaxLayoutFileSize, ';');

    QByteArray state = arrangedHeaderState();
    // Overwrites four bytes with the highest byte first, as QDataStream writes integers by
    // default. The value 2 at offset 8 becomes 00 00 00 02, which reads as Qt::Vertical.
    const auto stateWith = [&state](int offset, quint32 value) {
        QByteArray changed = state;
        for (int i = 0; i < 4; ++i)
            changed[offset + i] = char(value >> (8 * (3 - i)));
        return "[Tv1]\nHeaderState=" + changed.toBase64() + "\n";
    };
    // Offsets in QHeaderView's state: marker, version, orientation, order, section, shown, then the visual indices.
    QTest::newRow("state: visual index count 2^31-1") << stateWith(17, 0x7fffffff);
    QTest::newRow("state: visual index count 2^32-1") << stateWith(17, 0xffffffff);
    QTest::newRow("state: visual index past the end") << stateWith(21, 1000);
    QTest::newRow("state: vertical header") << stateWith(8, 2);
    QTest::newRow("state: cut short") << "[Tv1]\nHeaderState=" + state.left(60).toBase64() + "\n";
    QTest::newRow("state: not base64") << QByteArray("[Tv1]\nHeaderState=@@@@@@@\n");
}

void tst_GridLayout::hostileValuesLeaveTheViewAsDesigned()
{
    QFETCH(QByteArray, content);
    writeFile(QStringLiteral("hostile"), content);
    const auto view = makeView();
    const TGridColumnsLayout designed = view->layoutState();
    // Both halves count: the damage has to be reported, and the view must not be left with the
    // part of the layout that was read before the bad value.
    QVERIFY(!RestoreGridLayout(QStringLiteral("hostile"), view.get(), Group).isEmpty());
    QCOMPARE(view->layoutState(), designed);
}

void tst_GridLayout::damagedBytesNeverCrash_data()
{
    QTest::addColumn<QByteArray>("content");
    // No table exists yet at this point, which is enough here since only the header is arranged.
    // The saved file is read into memory because cleanup() deletes it after the first row.
    const auto saved = makeView();
    saved->horizontalHeader()->resizeSection(0, 171);
    saved->horizontalHeader()->moveSection(2, 0);
    QCOMPARE(SaveGridLayout(QStringLiteral("sound"), saved.get(), Group), QString());
    QFile file(GridLayoutFileName(QStringLiteral("sound"), Group));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray current = file.readAll();
    const QByteArray state = arrangedHeaderState();

    // Eight bytes changed at random, as a bad disk or a careless editor leaves them.
    const auto damaged = [](QByteArray bytes, QRandomGenerator& random) {
        // A place may be drawn twice or a byte replaced by its own value, so at most eight bytes
        // differ.
        for (int i = 0; i < 8; ++i)
            bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
        return bytes;
    };
    for (quint32 seed = 1; seed <= 40; ++seed) {
        // The seed is in the row name and makes the damage repeatable. Both rows draw from the
        // same generator, so swapping them or adding a draw between them changes the bytes behind
        // every seed.
        QRandomGenerator random(seed);
        QTest::addRow("current file, seed %u", seed) << damaged(current, random);
        QTest::addRow("earlier state, seed %u", seed) << "[Tv1]\nHeaderState=" + damaged(state, random).toBase64();
    }
}

void tst_GridLayout::damagedBytesNeverCrash()
{
    QFETCH(QByteArray, content);
    writeFile(QStringLiteral("damaged"), content);
    const auto view = makeView();
    const TGridColumnsLayout designed = view->layoutState();
    // Random damage may hit something harmless, so either result is allowed: an accepted file must
    // leave a sound layout for four columns, a reported one must leave the view untouched.
    if (RestoreGridLayout(QStringLiteral("damaged"), view.get(), Group).isEmpty())
        QVERIFY(IsSoundLayout(view->layoutState(), int(testColumns().size())));
    else
        QCOMPARE(view->layoutState(), designed);
}

void tst_GridLayout::fileThatIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // Each would block the window, or be read to the bound and called damaged, if it were opened as a file.
    QTest::newRow("FIFO") << "fifo" << "表格格式文件不是普通文件，未读取：%1";
    QTest::newRow("symbolic link to /dev/zero") << "zero" << "表格格式文件不是普通文件，未读取：%1";
    QTest::newRow("larger than any layout") << "large" << "表格格式文件过大，未读取：%1";
}

void tst_GridLayout::fileThatIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString name = QStringLiteral("special");
    const QString path = GridLayoutFileName(name, Group);
    // Neither mkfifo nor link creates missing folders, so this has to come first.
    QVERIFY(QDir().mkpath(folder()));
    if (kind == u"fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == u"zero") {
        // The first argument is the target and the second the link to be made.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else {
        // A sound layout, then more bytes than any layout has.
        const auto saved = makeView();
        saved->horizontalHeader()->resizeSection(0, 171);
        QCOMPARE(SaveGridLayout(name, saved.get(), Group), QString());
        QFile file(path);
        // ReadWrite keeps the content, where WriteOnly would empty the file. The layout at the
        // start stays readable, so a reader that ignored the size could apply the width of 171,
        // and the last comparison would show it.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(MaxLayoutFileSize + 1));
    }
    const auto view = makeView();
    const TGridColumnsLayout designed = view->layoutState();
    QCOMPARE(RestoreGridLayout(name, view.get(), Group), reason.arg(QDir::toNativeSeparators(path)));
    QCOMPARE(view->layoutState(), designed);
}

// With Qt Widgets in use this macro creates a QApplication, which the views need before the first
// of them is made.
QTEST_MAIN(tst_GridLayout)
#include "tst_GridLayout.moc"
