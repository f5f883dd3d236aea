// The layout designer tells, in a line over the design panel and without a
// box, when another user saves the window being designed; its own writes it
// does not tell.
#include "TDesignWindowFixture.h"
#include "TLayoutSaves.h"
#include "TLibraryConnection.h"
#include "TTestStore.h"

#include "forms/formdesigner/TfrmDesignForm.h"
#include "store/TDesignWatch.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString DesignCode = QStringLiteral("FRM_WATCHED");
// Generous: the store is looked at every one or two seconds.
constexpr int Timeout = 30000;

} // namespace

class TstDesignWatch : public QObject, private TDesignWindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void anotherUsersSaveIsToldInALine();
    void ownWritesAreNotTold();

private:
    // Another user's save that moves edtName, on a connection of its own.
    void saveElsewhere(const QString& user, int left);
    // The line as the newest revision makes it.
    QString expectedNotice(const QString& user);
    TDesignWatch* watch() const { return FWindow->findChild<TDesignWatch*>(); }
    QLabel* notice() const { return FWindow->findChild<QLabel*>(QStringLiteral("lbl_savedElsewhere")); }
};

void TstDesignWatch::init()
{
    QVERIFY(openStore());
    for (const QString& name : {QStringLiteral("edtName"), QStringLiteral("edtCode")})
        FStore->addControl(TTestStore::controlRow(DesignCode, name, QStringLiteral("TEdit")));
}

void TstDesignWatch::cleanup()
{
    closeStore();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TstDesignWatch::saveElsewhere(const QString& user, int left)
{
    TLibraryConnection other(*FStore);
    QVERIFY2(other.problem().isEmpty(), qPrintable(other.problem()));
    QCOMPARE(saveLayout(other.db(), DesignCode, user, left).result, TSaveOutcome::TResult::Saved);
}

QString TstDesignWatch::expectedNotice(const QString& user)
{
    const QDateTime time =
        FStore->scalar(QStringLiteral("select revisionTime from SD_Design_Revision where id = "
                                      "(select max(id) from SD_Design_Revision)"))
            .toDateTime();
    return QStringLiteral("%1 %2 保存了此窗口的设计").arg(user, time.toString(QStringLiteral("HH:mm")));
}

void TstDesignWatch::anotherUsersSaveIsToldInALine()
{
    // Saved before the window opened: the window shows it already.
    saveElsewhere(QStringLiteral("王五"), 50);
    openWindow(DesignCode);
    QVERIFY(watch());
    QVERIFY(notice()->isHidden());
    QSignalSpy told(watch(), &TDesignWatch::designChanged);

    saveElsewhere(QStringLiteral("李四"), 140);
    QVERIFY2(told.wait(Timeout), qPrintable(watch()->error()));
    QVERIFY(!notice()->isHidden());
    QCOMPARE(notice()->text(), expectedNotice(QStringLiteral("李四")));
    QVERIFY(FResponder->messages.isEmpty());
}

void TstDesignWatch::ownWritesAreNotTold()
{
    openWindow(DesignCode);
    QVERIFY(watch());
    QSignalSpy told(watch(), &TDesignWatch::designChanged);

    // A save, a hide written at once and the settings dialog's save.
    FWindow->findChild<QWidget*>(QStringLiteral("edtName"))->move(90, 90);
    QVERIFY(FWindow->SaveDesign());
    QVERIFY(FWindow->HideControlInStore(FWindow->findChild<QWidget*>(QStringLiteral("edtCode"))));
    FResponder->handleNextDialog([](QDialog* dialog) {
        dialog->findChild<QPlainTextEdit*>(QStringLiteral("DefaultValue"))->setPlainText(QStringLiteral("默认"));
        dialog->accept();
    });
    FWindow->editControlSettings(FWindow->findChild<QWidget*>(QStringLiteral("edtName")));
    QCOMPARE(FStore->scalar(QStringLiteral("select count(*) from SD_Design_Revision where writeKind = 'settings'")).toInt(),
             1);
    // The settings dialog runs an event loop, in which a notification may
    // have been told already.
    QVERIFY2(!told.isEmpty() || told.wait(Timeout), qPrintable(watch()->error()));
    QVERIFY2(notice()->isHidden(), qPrintable(notice()->text()));

    // Another user's save after them is told, and this user's next save
    // merges it: the line goes.
    told.clear();
    saveElsewhere(QStringLiteral("李四"), 140);
    QVERIFY2(told.wait(Timeout), qPrintable(watch()->error()));
    QCOMPARE(notice()->text(), expectedNotice(QStringLiteral("李四")));
    QVERIFY(!notice()->isHidden());
    FWindow->findChild<QWidget*>(QStringLiteral("edtName"))->move(100, 90);
    QVERIFY(FWindow->SaveDesign());
    QVERIFY(notice()->isHidden());
}

QTEST_MAIN(TstDesignWatch)
#include "tst_designwatch.moc"
