// Layout files of the list views: where they go, what they keep, and that a
// name cannot lead a file out of its folder.
#include "forms/TFieldGridView.h"
#include "forms/TGridLayout.h"
#include "store/TClientTable.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QSettings>
#include <QTest>

#include <memory>

namespace {

const QString Group = QStringLiteral("tst_GridLayout");

TViewColumn column(const QString& name, const QString& caption, const QString& field)
{
    TViewColumn c;
    c.name = name;
    c.caption = caption;
    c.fieldName = field;
    return c;
}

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

private:
    std::unique_ptr<TFieldGridView> makeView();
    static QString folder() { return QCoreApplication::applicationDirPath() + QStringLiteral("/Layout/") + Group; }
    static QStringList filesUnder(const QString& path);

    std::unique_ptr<TClientTable> FTable;
};

void tst_GridLayout::init()
{
    FTable = std::make_unique<TClientTable>();
    QVERIFY(FTable->defineColumns({{QStringLiteral("a"), QMetaType(QMetaType::Int)},
                                   {QStringLiteral("b"), QMetaType(QMetaType::QString)},
                                   {QStringLiteral("c"), QMetaType(QMetaType::QString)}})
                .isEmpty());
    for (int i = 0; i < 3; ++i)
        QVERIFY(FTable->appendRow({i, QString(QChar(u'z' - i)), QString()}).isEmpty());
}

void tst_GridLayout::cleanup()
{
    FTable.reset();
    QDir(folder()).removeRecursively();
}

void tst_GridLayout::cleanupTestCase()
{
    QDir().rmdir(QCoreApplication::applicationDirPath() + QStringLiteral("/Layout"));
}

std::unique_ptr<TFieldGridView> tst_GridLayout::makeView()
{
    auto view = std::make_unique<TFieldGridView>();
    view->setObjectName(QStringLiteral("Tv1"));
    view->bind(FTable.get(), testColumns());
    return view;
}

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
    restored->sortByColumn(0, Qt::DescendingOrder);
    QCOMPARE(restored->sourceRow(restored->model()->index(0, 0)), 2);
}

void tst_GridLayout::missingFileRestoresNothing()
{
    const auto view = makeView();
    const QByteArray before = view->layoutState();
    QCOMPARE(RestoreGridLayout(QStringLiteral("never saved"), view.get(), Group), QString());
    QCOMPARE(view->layoutState(), before);
    QVERIFY(!QDir(folder()).exists());
}

void tst_GridLayout::paddedNameFindsTheTrimmedFile()
{
    const auto saved = makeView();
    saved->horizontalHeader()->resizeSection(1, 144);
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
    QCOMPARE(file.allKeys(), QStringList{QStringLiteral("Tv1/HeaderState")});
    const auto restored = makeView();
    QCOMPARE(RestoreGridLayout(QStringLiteral("twice"), restored.get(), Group), QString());
    QVERIFY(restored->horizontalHeader()->isSectionHidden(0));
    QCOMPARE(restored->horizontalHeader()->sectionSize(0), 0);
    restored->horizontalHeader()->setSectionHidden(0, false);
    QCOMPARE(restored->horizontalHeader()->sectionSize(0), 60);
}

void tst_GridLayout::unreadableStateIsReported()
{
    QVERIFY(QDir().mkpath(folder()));
    {
        QSettings file(GridLayoutFileName(QStringLiteral("broken"), Group), QSettings::IniFormat);
        file.setValue(QStringLiteral("Tv1/HeaderState"), QStringLiteral("bm90IGEgaGVhZGVy"));
    }
    const auto view = makeView();
    const QByteArray before = view->layoutState();
    QVERIFY(!RestoreGridLayout(QStringLiteral("broken"), view.get(), Group).isEmpty());
    QCOMPARE(view->layoutState(), before);
}

void tst_GridLayout::fixedColumnsStayHidden()
{
    // A layout that shows a column not offered for customisation does not bring it back.
    const auto saved = makeView();
    saved->horizontalHeader()->setSectionHidden(3, false);
    QCOMPARE(SaveGridLayout(QStringLiteral("fixed"), saved.get(), Group), QString());
    const auto restored = makeView();
    QCOMPARE(RestoreGridLayout(QStringLiteral("fixed"), restored.get(), Group), QString());
    QVERIFY(restored->horizontalHeader()->isSectionHidden(3));
}

void tst_GridLayout::hostileNameWritesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("up and out") << QStringLiteral("../../escapeTv1");
    QTest::newRow("backslashes") << QStringLiteral("..\\..\\escapeTv1");
    QTest::newRow("subfolder") << QStringLiteral("sub/escapeTv1");
    QTest::newRow("absolute") << QStringLiteral("/tmp/escapeTv1");
    QTest::newRow("parent only") << QStringLiteral("..");
    QTest::newRow("too long for a file name") << QString(300, u'长') + QStringLiteral("Tv1");
}

void tst_GridLayout::hostileNameWritesNothing()
{
    QFETCH(QString, name);
    const QString appDir = QCoreApplication::applicationDirPath();
    const QStringList before = filesUnder(appDir + QStringLiteral("/Layout"));
    const auto view = makeView();
    QVERIFY(!SaveGridLayout(name, view.get(), Group).isEmpty());
    QCOMPARE(filesUnder(appDir + QStringLiteral("/Layout")), before);
    for (const QString& escaped : {appDir + QStringLiteral("/escapeTv1.dbg"), appDir + QStringLiteral("/../escapeTv1.dbg"),
                                   QStringLiteral("/tmp/escapeTv1.dbg")})
        QVERIFY2(!QFile::exists(escaped), qPrintable(escaped));
    QCOMPARE(RestoreGridLayout(name, view.get(), Group), QString());
}

QTEST_MAIN(tst_GridLayout)
#include "tst_GridLayout.moc"
