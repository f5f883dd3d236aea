// Reading the defaults that the host side registered for a window: its own
// rows only, texts as registered, numbers kept within what a widget takes,
// and a store made before the table existed.
#include "TTestStore.h"

#include "store/TControlDefaultsStore.h"
#include "store/TFormDesignStore.h"
#include "store/TStoreConnection.h"

#include <QSqlDatabase>
#include <QTest>

#include <memory>

namespace {

const QString Code = QStringLiteral("FRM_DEFAULTS");
const QString Connection = QStringLiteral("defaults.reader");

// A row as the host side's registration writes it.
QVariantMap registered(const QString& designCode, const QString& name, const QString& controlClass,
                       const QVariantMap& more = {})
{
    // A left of 12, a top of 8 and a size of 96 by 21 are what the reading test expects back.
    // Caption and zdCaption are left out, so a test that does not pass them gets a row without
    // texts.
    QVariantMap row{{QStringLiteral("designCode"), designCode},
                    {QStringLiteral("controlName"), name},
                    {QStringLiteral("controlClass"), controlClass},
                    {QStringLiteral("controlLeft"), 12},
                    {QStringLiteral("controlTop"), 8},
                    {QStringLiteral("controlWidth"), 96},
                    {QStringLiteral("controlHeight"), 21},
                    {QStringLiteral("Visible"), 1},
                    {QStringLiteral("tabOrder"), 0}};
    // Entries in more replace those above under the same key: passing Visible as 0 overrides the
    // 1.
    row.insert(more);
    return row;
}

} // namespace

// Each test gets a new store from init, fills the table directly through FStore, and then reads it
// through reader(), which opens a separate named connection. cleanup takes these apart in the
// reverse order.
class TstControlDefaultsStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readsTheWindowsRegisteredControls();
    void numbersWithinWhatAWidgetTakes();
    void unregisteredWindowHasNone();
    void storeWithoutTheTable();
    void busyStoreIsNoStoreWithoutTheTable();

private:
    TControlDefaultsStore& reader();

    std::unique_ptr<TTestStore> FStore;
    // Made by reader(), and empty in a test until that is called.
    std::unique_ptr<TControlDefaultsStore> FReader;
};

void TstControlDefaultsStore::init()
{
    FStore = std::make_unique<TTestStore>();
    if (!FStore->isOpen()) {
        // A store that cannot be opened skips the test, unless the run demands a server, in which
        // case it fails so that the gap is not overlooked.
        if (TTestStore::serverRequired())
            QFAIL(qPrintable(FStore->why()));
        QSKIP(qPrintable(FStore->why()));
    }
}

void TstControlDefaultsStore::cleanup()
{
    // The reader was built on the connection, so it goes before the connection is removed, and the
    // store goes last, when nothing has it open through that name.
    FReader.reset();
    TStoreConnection::remove(Connection);
    FStore.reset();
}

TControlDefaultsStore& TstControlDefaultsStore::reader()
{
    // May be called more than once in a test: it opens the same connection name again and replaces
    // the reader, so a reference from an earlier call must not be used afterwards.
    const QString problem = TStoreConnection::open(Connection, FStore->connectionString());
    // Ends the whole program because the function has to return a reference; the checking macros
    // leave with a plain return, which would not compile here.
    if (!problem.isEmpty())
        qFatal("cannot open the store: %s", qPrintable(problem));
    FReader = std::make_unique<TControlDefaultsStore>(QSqlDatabase::database(Connection));
    return *FReader;
}

void TstControlDefaultsStore::readsTheWindowsRegisteredControls()
{
    const QString table = QStringLiteral("SD_FormControl_Default");
    FStore->insert(table, registered(Code, QStringLiteral("lbl_Customer"), QStringLiteral("TLabel"),
                                     {{QStringLiteral("Caption"), QStringLiteral("客户 ' 名称：")}}));
    FStore->insert(table, registered(Code, QStringLiteral("btn_Ok"), QStringLiteral("TButton"),
                                     {{QStringLiteral("zdCaption"), QStringLiteral("确定")},
                                      {QStringLiteral("Visible"), 0}}));
    FStore->insert(table, registered(Code, QStringLiteral("edt_Code"), QStringLiteral("TEdit"),
                                     {{QStringLiteral("controlLeft"), -4}}));
    // The fourth row belongs to another window. Three results are expected, so this one must be
    // filtered out.
    FStore->insert(table, registered(QStringLiteral("FRM_OTHER"), QStringLiteral("edt_Other"), QStringLiteral("TEdit")));

    QList<TControlDefault> defaults;
    TControlDefaultsStore& store = reader();
    QVERIFY(store.checkTable().passed());
    QCOMPARE(store.readDefaults(Code, defaults), QString());
    QCOMPARE(defaults.size(), 3);
    // The checks look controls up by name and so do not depend on the order of reading. A missing
    // name would give a default-built entry and fail the comparisons.
    QHash<QString, TControlDefault> byName;
    for (const TControlDefault& control : std::as_const(defaults))
        byName.insert(control.controlName, control);

    const TControlDefault label = byName.value(QStringLiteral("lbl_Customer"));
    QCOMPARE(label.controlClass, QStringLiteral("TLabel"));
    // The quote, the full-width colon and the Chinese text must come back unchanged. zdCaption was
    // never written and has to be absent, not an empty text.
    QCOMPARE(label.Caption, std::optional<QString>(QStringLiteral("客户 ' 名称：")));
    QCOMPARE(label.zdCaption, std::nullopt);
    // value() throws if a number is absent, so a lost coordinate cannot pass as zero.
    QCOMPARE(QRect(label.controlLeft.value(), label.controlTop.value(), label.controlWidth.value(),
                   label.controlHeight.value()),
             QRect(12, 8, 96, 21));
    QVERIFY(label.Visible);

    const TControlDefault button = byName.value(QStringLiteral("btn_Ok"));
    QCOMPARE(button.zdCaption, std::optional<QString>(QStringLiteral("确定")));
    QCOMPARE(button.Caption, std::nullopt);
    QVERIFY(!button.Visible);
    // A small negative position is a valid one and is kept; only values beyond the limit are cut,
    // as the next test shows.
    QCOMPARE(byName.value(QStringLiteral("edt_Code")).controlLeft, std::optional<int>(-4));
}

void TstControlDefaultsStore::numbersWithinWhatAWidgetTakes()
{
    // Another program may have written anything the column holds.
    FStore->insert(QStringLiteral("SD_FormControl_Default"),
                   registered(Code, QStringLiteral("edt_Wide"), QStringLiteral("TEdit"),
                              {{QStringLiteral("controlLeft"), -2147483647 - 1},
                               {QStringLiteral("controlTop"), 2147483647},
                               {QStringLiteral("controlWidth"), -5},
                               {QStringLiteral("controlHeight"), 2147483647},
                               {QStringLiteral("Visible"), QVariant()}}));
    // The row holds the lowest int as left, written as -2147483647 - 1 because 2147483648 does not
    // fit an int, the highest int as top and height, -5 as width, and a null Visible.
    QList<TControlDefault> defaults;
    QCOMPARE(reader().readDefaults(Code, defaults), QString());
    QCOMPARE(defaults.size(), 1);
    const TControlDefault& wide = defaults.constFirst();
    // Positions are limited on both sides, to minus and plus MaxStoredExtent. Sizes stop at zero
    // below, so the width of -5 becomes 0.
    QCOMPARE(wide.controlLeft, std::optional<int>(-int(MaxStoredExtent)));
    QCOMPARE(wide.controlTop, std::optional<int>(int(MaxStoredExtent)));
    QCOMPARE(wide.controlWidth, std::optional<int>(0));
    QCOMPARE(wide.controlHeight, std::optional<int>(int(MaxStoredExtent)));
    // A null Visible counts as visible.
    QVERIFY(wide.Visible);

    // A null is no default at all, not zero.
    FStore->exec(QStringLiteral("update SD_FormControl_Default set controlLeft=null, controlTop=null, "
                                "controlWidth=null, controlHeight=null"));
    // The list still holds the row of the first read. A size of 1 shows that reading replaces the
    // contents and does not add to them.
    QCOMPARE(reader().readDefaults(Code, defaults), QString());
    QCOMPARE(defaults.size(), 1);
    for (const std::optional<int>& value : {defaults.constFirst().controlLeft, defaults.constFirst().controlTop,
                                            defaults.constFirst().controlWidth, defaults.constFirst().controlHeight})
        QCOMPARE(value, std::nullopt);
}

void TstControlDefaultsStore::unregisteredWindowHasNone()
{
    // The window is in the design table but has no registered defaults, and the one must not be
    // taken for the other.
    FStore->addControl(TTestStore::controlRow(Code, QStringLiteral("edt_Code"), QStringLiteral("TEdit")));
    // Starts with one stale entry, so the list is empty at the end only if the read cleared it.
    QList<TControlDefault> defaults{TControlDefault{}};
    TControlDefaultsStore& store = reader();
    QVERIFY(store.checkTable().passed());
    QCOMPARE(store.readDefaults(Code, defaults), QString());
    QVERIFY(defaults.isEmpty());
}

void TstControlDefaultsStore::storeWithoutTheTable()
{
    FStore->exec(QStringLiteral("drop table SD_FormControl_Default"));
    TControlDefaultsStore& store = reader();
    const TStoreSchema::TCheck table = store.checkTable();
    // Compared in lower case on both sides, so the case in which the table name is reported does
    // not matter. The missing table is reported in missing, and readFailure stays empty.
    QCOMPARE(table.missing.toLower(), QStringLiteral("设计库缺少数据表 SD_FormControl_Default，无法使用").toLower());
    QCOMPARE(table.readFailure, QString());
    QList<TControlDefault> defaults;
    // Reading anyway must give an error text; an empty text with an empty list would look like a
    // window without defaults.
    QVERIFY(!store.readDefaults(Code, defaults).isEmpty());
}

void TstControlDefaultsStore::busyStoreIsNoStoreWithoutTheTable()
{
    // Opened before the lock is taken, because reader() ends the program if it cannot open the
    // store.
    TControlDefaultsStore& store = reader();
    // Held until the function returns, and so released before cleanup closes the store.
    const TTestStore::TReadLock lock(*FStore);
    const TStoreSchema::TCheck table = store.checkTable();
    // A table that could not be looked at must not be reported as missing: the lock has to show up
    // as a read failure only.
    QCOMPARE(table.missing, QString());
    QCOMPARE(table.readFailure, QStringLiteral("设计库正忙：另一个用户或程序正在写入，请稍后再试"));
}

QTEST_GUILESS_MAIN(TstControlDefaultsStore)
#include "tst_ControlDefaultsStore.moc"
