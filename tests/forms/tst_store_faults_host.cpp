// The form layout designer, opened as a host opens it, while its store file
// changes under it (deleted, replaced, read-only or locked by a second
// writer) or when the store holds hostile rows or lacks what it needs.
// Whatever happens, a save that did not reach the opened store is never
// reported as done, and no other file is written.
#include "THostWindowFixture.h"
#include "TMouse.h"
#include "TOwnerPermissions.h"
#include "TTestStore.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

const QString Code = QStringLiteral("FAULTS");
// A failed save names the store's reason and says that the session stays unsaved.
QString saveFailed(const QString& reason)
{
    return QStringLiteral("保存设计失败!\n%1\n设计仍未保存，可以再次保存或放弃设计。").arg(reason);
}
const QString Moved = QStringLiteral("设计库文件已被删除、移走或替换，修改没有写入");
const QString ReadOnly = QStringLiteral("设计库是只读的，无法写入");
const QString Busy = QStringLiteral("设计库正忙：另一个用户或程序正在写入，请稍后再试");

} // namespace

class tst_StoreFaultsHost : public QObject, THostWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // The settings dialog of a control, on the store of the window that opened it.
    void runawayTrialIsCancelled();
    void deletedStoreFailsTheSave();
    void replacedStoreFailsTheSaveAndStaysIntact();
    void readOnlyStoreShowsAndRefusesTheSave();
    void lockedStoreFailsTheSaveThenSaves();
    void hostileGeometryIsKeptWithinReach();
    void duplicateNamesAreNeverWritten();
    void damagedSchemaIsNamedAndNoSessionStarts_data();
    void damagedSchemaIsNamedAndNoSessionStarts();
    void busyStoreIsNamedBusyAndNoSessionStarts();

private:
    QWidget* open();
    void startAndDrag();
    QToolButton* button(const char* name) const { return FWindow->findChild<QToolButton*>(QLatin1String(name)); }
    void discardAndClose();

    std::unique_ptr<TTestStore> FStore;
    QPointer<QWidget> FWindow;
};

void tst_StoreFaultsHost::initTestCase()
{
    TMouse::quietenGrabWarnings();
}

void tst_StoreFaultsHost::init()
{
    FStore = std::make_unique<TTestStore>();
    FStore->addControl(TTestStore::controlRow(Code, QStringLiteral("edtA"), QStringLiteral("TEdit")));
    initHost();
}

void tst_StoreFaultsHost::cleanup()
{
    cleanupHost();
    if (QFile::exists(FStore->path()))
        QFile::setPermissions(FStore->path(), QFile::ReadOwner | QFile::WriteOwner);
    FStore.reset();
}

QWidget* tst_StoreFaultsHost::open()
{
    openWindow(dfkFormDesigner, FStore->connectionString(), Code);
    FWindow = designer();
    return FWindow;
}

void tst_StoreFaultsHost::startAndDrag()
{
    button("TBegin")->click();
    TMouse::drag(FWindow->findChild<QWidget*>(QStringLiteral("edtA")), QPoint(10, 0));
}

void tst_StoreFaultsHost::discardAndClose()
{
    button("TunSave")->click();
    button("Tclose")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!FWindow);
}

void tst_StoreFaultsHost::deletedStoreFailsTheSave()
{
    QVERIFY(open());
    startAndDrag();
    QVERIFY(QFile::remove(FStore->path()));
    button("TEndDs")->click();
    QCOMPARE(FResponder->texts(), QStringList{saveFailed(Moved)});
    QVERIFY(button("TEndDs")->isEnabled());
    QVERIFY(!QFile::exists(FStore->path()));
    discardAndClose();
}

void tst_StoreFaultsHost::replacedStoreFailsTheSaveAndStaysIntact()
{
    QVERIFY(open());
    startAndDrag();
    // Another store, restored from a backup, moved over the opened one.
    TTestStore other;
    other.addControl(TTestStore::controlRow(Code, QStringLiteral("edtA"), QStringLiteral("TEdit")));
    const QByteArray before = TTestStore::fileBytes(other.path());
    QVERIFY(!before.isEmpty());
    QVERIFY(QFile::remove(FStore->path()));
    QVERIFY(QFile::copy(other.path(), FStore->path() + QStringLiteral(".new")));
    QVERIFY(QFile::rename(FStore->path() + QStringLiteral(".new"), FStore->path()));

    button("TEndDs")->click();
    QCOMPARE(FResponder->texts(), QStringList{saveFailed(Moved)});
    QVERIFY(button("TEndDs")->isEnabled());
    QCOMPARE(TTestStore::fileBytes(FStore->path()), before);
    discardAndClose();
}

void tst_StoreFaultsHost::readOnlyStoreShowsAndRefusesTheSave()
{
    QVERIFY(QFile::setPermissions(FStore->path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const TOwnerPermissions permissions;
    QVERIFY(permissions.active());
    QVERIFY(open());
    QCOMPARE(FResponder->texts(), QStringList());
    QVERIFY(FWindow->findChild<QWidget*>(QStringLiteral("edtA")));
    startAndDrag();
    button("TEndDs")->click();
    QCOMPARE(FResponder->texts(), QStringList{saveFailed(ReadOnly)});
    QVERIFY(button("TEndDs")->isEnabled());
    discardAndClose();
}

void tst_StoreFaultsHost::lockedStoreFailsTheSaveThenSaves()
{
    QVERIFY(open());
    startAndDrag();
    {
        QSqlDatabase writer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
        writer.setDatabaseName(FStore->path());
        QVERIFY(writer.open());
        QVERIFY(QSqlQuery(writer).exec(QStringLiteral("BEGIN IMMEDIATE")));
        button("TEndDs")->click();
        QCOMPARE(FResponder->texts(), QStringList{saveFailed(Busy)});
        QVERIFY(button("TEndDs")->isEnabled());
        QVERIFY(QSqlQuery(writer).exec(QStringLiteral("ROLLBACK")));
        writer.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    // Once the writer is gone, the same session saves: no second box.
    button("TEndDs")->click();
    QCOMPARE(FResponder->texts(), QStringList{saveFailed(Busy)});
    QVERIFY(!button("TEndDs")->isEnabled());
    QCOMPARE(FStore->scalar(QStringLiteral("select controlLeft from SD_FormControl_Design_sub where controlName='edtA'"))
                 .toInt(),
             40);
    button("Tclose")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_StoreFaultsHost::hostileGeometryIsKeptWithinReach()
{
    // Positions and sizes at the limits of the column's type, as another program may store them.
    FStore->exec(QStringLiteral("update SD_FormControl_Design_sub set controlLeft=2147483647, controlTop=-2147483648, "
                                "controlWidth=2147483648, controlHeight=-5 where controlName='edtA'"));
    QVERIFY(open());
    QWidget* edit = FWindow->findChild<QWidget*>(QStringLiteral("edtA"));
    QVERIFY(edit);
    QVERIFY(edit->x() > 0 && edit->x() <= QWIDGETSIZE_MAX);
    QVERIFY(edit->y() < 0 && edit->y() >= -QWIDGETSIZE_MAX);
    QVERIFY(edit->width() >= 0 && edit->width() <= QWIDGETSIZE_MAX);
    QVERIFY(edit->height() >= 0);
    // Dragged, it is saved where it stands, within reach: no sum on the way wraps round.
    startAndDrag();
    QVERIFY(edit->x() >= -QWIDGETSIZE_MAX && edit->x() <= QWIDGETSIZE_MAX);
    button("TEndDs")->click();
    QCOMPARE(FResponder->texts(), QStringList());
    const qlonglong left =
        FStore->scalar(QStringLiteral("select controlLeft from SD_FormControl_Design_sub where controlName='edtA'"))
            .toLongLong();
    QCOMPARE(left, qlonglong(edit->x()));
    button("Tclose")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_StoreFaultsHost::duplicateNamesAreNeverWritten()
{
    // Two rows whose names differ only in case, as names compare, beside a third control.
    FStore->addControl(TTestStore::controlRow(Code, QStringLiteral("EDTA"), QStringLiteral("TEdit"),
                                              {{QStringLiteral("controlLeft"), 300}, {QStringLiteral("controlTop"), 200}}));
    FStore->addControl(TTestStore::controlRow(Code, QStringLiteral("edtB"), QStringLiteral("TEdit"),
                                              {{QStringLiteral("controlTop"), 100}}));
    const QString duplicates = QStringLiteral("select controlName, controlLeft, controlTop from SD_FormControl_Design_sub "
                                              "where controlName <> 'edtB' order by id");
    const QList<QVariantList> before = FStore->rows(duplicates);
    QVERIFY(open());
    // Named over the design, no box in the way; both rows are left out.
    QCOMPARE(FResponder->texts(), QStringList());
    auto* problems = FWindow->findChild<QLabel*>(QStringLiteral("lbl_problems"));
    QVERIFY(problems && problems->isVisible());
    QVERIFY2(problems->text().contains(QStringLiteral("“edtA”（TEdit")) && problems->text().contains(QStringLiteral("“EDTA”（TEdit"))
                 && problems->text().contains(QStringLiteral("不区分大小写")),
             qPrintable(problems->text()));
    QVERIFY(!FWindow->findChild<QWidget*>(QStringLiteral("edtA")));
    QVERIFY(!FWindow->findChild<QWidget*>(QStringLiteral("EDTA")));

    // The rest is designed and saved.
    button("TBegin")->click();
    TMouse::drag(FWindow->findChild<QWidget*>(QStringLiteral("edtB")), QPoint(10, 0));
    button("TEndDs")->click();
    QCOMPARE(FResponder->texts(), QStringList());
    button("Tclose")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!FWindow);
    QCOMPARE(FStore->scalar(QStringLiteral("select controlLeft from SD_FormControl_Design_sub where controlName = 'edtB'"))
                 .toInt(),
             40);
    QCOMPARE(FStore->rows(duplicates), before);
}

void tst_StoreFaultsHost::runawayTrialIsCancelled()
{
    // "测试数据" in the settings dialog of a control, with a statement without end.
    QVERIFY(open());
    button("TBegin")->click();
    FResponder->handleNextDialog([](QDialog* dialog) {
        dialog->findChild<QPlainTextEdit*>(QStringLiteral("InitSql"))
            ->setPlainText(QStringLiteral("with recursive r(n) as (select 1 union all select n + 1 from r) "
                                          "select count(*) from r"));
        dialog->findChild<QPushButton*>(QStringLiteral("bt_testSql"))->click();
        dialog->reject();
    });
    TMouse::doubleClick(FWindow->findChild<QWidget*>(QStringLiteral("edtA")));
    // The box that offers "取消" was shown and closed, which stopped the statement.
    QCOMPARE(FResponder->dialogs, (QStringList{QStringLiteral("frmContrlSet"), QStringLiteral("dlgSqlTrial")}));
    QCOMPARE(FResponder->texts(), QStringList{QStringLiteral("测试语句已取消!")});
    discardAndClose();
}

void tst_StoreFaultsHost::damagedSchemaIsNamedAndNoSessionStarts_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");
    QTest::newRow("control table without controlLeft")
        << QStringLiteral("alter table SD_FormControl_Design_sub drop column controlLeft")
        << QStringLiteral("设计库的数据表 SD_FormControl_Design_sub 缺少字段 controlLeft，无法使用");
    QTest::newRow("header table missing") << QStringLiteral("drop table SD_FormControl_Design")
                                          << QStringLiteral("设计库缺少数据表 SD_FormControl_Design，无法使用");
}

void tst_StoreFaultsHost::damagedSchemaIsNamedAndNoSessionStarts()
{
    QFETCH(QString, damage);
    QFETCH(QString, message);
    FStore->exec(damage);
    QVERIFY(open());
    QCOMPARE(FResponder->texts(), QStringList{message});
    QVERIFY(!FWindow->findChild<QWidget*>(QStringLiteral("edtA")));
    QVERIFY(!button("TBegin")->isEnabled());
    button("Tclose")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!FWindow);
}

void tst_StoreFaultsHost::busyStoreIsNamedBusyAndNoSessionStarts()
{
    // Another program holds the store: the check of its tables could not
    // read them, which is no missing table.
    {
        const TTestStore::TReadLock lock(*FStore);
        QVERIFY(open());
    }
    QCOMPARE(FResponder->texts(), QStringList{QStringLiteral("数据库操作失败！\n") + Busy});
    QVERIFY(!FWindow->findChild<QWidget*>(QStringLiteral("edtA")));
    QVERIFY(!button("TBegin")->isEnabled());
    button("Tclose")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!FWindow);
}

QTEST_MAIN(tst_StoreFaultsHost)
#include "tst_store_faults_host.moc"
