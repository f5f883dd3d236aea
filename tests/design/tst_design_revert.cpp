// Taking revisions back on every backend: a whole revision, one control of
// it, refused over a value changed again since (unless forced), and keeping
// only the newest revisions.
#include "TLibraryConnection.h"
#include "TTestStore.h"

#include "design/TDesignFile.h"
#include "design/TDesignImport.h"
#include "design/TDesignRevert.h"
#include "design/TDesignSet.h"
#include "store/TDesignHistory.h"

#include <QSqlDatabase>
#include <QTest>

namespace {

const QString Code = QStringLiteral("SO_ORDER_EDIT");

// Serves as a snapshot: two stores count as equal when these bytes are. A failed read ends the run
// through qFatal, because QVERIFY returns without a value and so cannot be used in a function that
// returns one.
QByteArray exportOf(const QSqlDatabase& db)
{
    const TDesignSet::TRead read = TDesignSet::read(db);
    if (!read.error.isEmpty())
        qFatal("export failed: %s", qPrintable(read.error));
    return TDesignFile::write(read.designs);
}

// A store with edtQty, edtName and Label1, and a revision that moved edtQty,
// renamed edtName's caption, added edtNew and removed Label1.
struct TRevisedStore
{
    // Export taken before the revision; a full revert must reproduce it byte for byte.
    QByteArray before;
    qint64 revision = 0;
};

// Works on the designs as read back and hands the edited copy to the import, so the revision is
// recorded the way an imported file would be. It touches four rows, the number the whole revert
// has to write back.
TRevisedStore revise(TTestStore& store, const QSqlDatabase& db)
{
    for (const char* name : {"edtQty", "edtName", "Label1"})
        store.addControl(TTestStore::controlRow(Code, QLatin1String(name), QStringLiteral("TcxTextEdit"),
                                                {{QStringLiteral("Caption"), QLatin1String(name)}}));
    // Has to come before the import, or there would be nothing to compare a revert with.
    TRevisedStore revised{exportOf(db), 0};
    TDesignSet::TRead read = TDesignSet::read(db);
    TStoredDesign design = read.designs.first();
    // A reference, so the edits below land in design itself, which is what gets imported.
    QList<TDesignRow>& controls = design.rows[QStringLiteral("SD_FormControl_Design_sub")];
    // Dropping the row merely leaves it out of the imported set; Label1 is deleted because the
    // import below runs with its second flag, pruning, switched on.
    controls.removeIf([](const TDesignRow& row) { return row.value(QStringLiteral("controlName")).toString() == u"Label1"; });
    for (TDesignRow& row : controls) {
        if (row.value(QStringLiteral("controlName")).toString() == u"edtQty")
            row.insert(QStringLiteral("controlLeft"), 300);
        if (row.value(QStringLiteral("controlName")).toString() == u"edtName")
            row.insert(QStringLiteral("Caption"), QStringLiteral("名称\n\"新\""));
    }
    // Copied after the edits, so edtNew inherits them. The first row is edtName, which is why
    // revertOneControl expects edtNew at left 30 with the new two-line caption.
    TDesignRow added = controls.first();
    // The control name is the row's key; without a new one the copy would stand for the same
    // control twice.
    added.insert(QStringLiteral("controlName"), QStringLiteral("edtNew"));
    controls << added;
    const TImportResult imported = TDesignImport::run(db, {design}, {false, true, QStringLiteral("张三"), {}});
    if (!imported.error.isEmpty())
        qFatal("import failed: %s", qPrintable(imported.error));
    revised.revision = imported.revisionId;
    return revised;
}

// Counts across all designs directly in the table, so a stray revision under another code would
// show as well.
int revisionCount(TTestStore& store)
{
    return store.scalar(QStringLiteral("select count(*) from SD_Design_Revision")).toInt();
}

} // namespace

// Qt Test runs each slot once per row of its _data slot, here once per backend. Every run builds
// its own store and revision, so the tests do not depend on their order.
class tst_DesignRevert : public QObject
{
    Q_OBJECT

private slots:
    void revertWholeRevision_data() { TTestStore::addBackendRows(); }
    void revertWholeRevision();
    void revertOneControl_data() { TTestStore::addBackendRows(); }
    void revertOneControl();
    void revertRefusedOnLaterChange_data() { TTestStore::addBackendRows(); }
    void revertRefusedOnLaterChange();
    void pruneKeepsTheNewest_data() { TTestStore::addBackendRows(); }
    void pruneKeepsTheNewest();
};

void tst_DesignRevert::revertWholeRevision()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(store, backend);
    TLibraryConnection library(store);
    QVERIFY2(library.problem().isEmpty(), qPrintable(library.problem()));
    const TRevisedStore revised = revise(store, library.db());
    QVERIFY(revised.revision > 0);
    // Without this check, a revision that changed nothing would let the comparison after the
    // revert pass.
    QVERIFY(exportOf(library.db()) != revised.before);

    // An empty control list means the whole revision, and false means not forced.
    const TRevertResult reverted = TDesignRevert::run(library.db(), revised.revision, {{}, false, QStringLiteral("李四")});
    QVERIFY2(reverted.error.isEmpty(), qPrintable(reverted.error));
    // edtQty and edtName are set back, edtNew is deleted and Label1 is inserted again: 4 rows.
    QCOMPARE(reverted.rowsWritten, 4);
    // Exports carry no row ids, so Label1 may come back under another id and still compare equal.
    QCOMPARE(QString::fromUtf8(exportOf(library.db())), QString::fromUtf8(revised.before));
    // A revert is recorded as a revision of its own, which is what makes it possible to take it
    // back below.
    const TDesignHistory::TRevisionRead read = TDesignHistory::read(library.db(), reverted.revisionId);
    QCOMPARE(read.revision.writeKind, QStringLiteral("revert"));
    QCOMPARE(read.revision.user, QStringLiteral("李四"));
    QCOMPARE(read.revision.designCode, Code);

    // Taking the revert back restores the revision's own values.
    const QByteArray reverted2 = exportOf(library.db());
    const TRevertResult again = TDesignRevert::run(library.db(), reverted.revisionId, {});
    QVERIFY2(again.error.isEmpty(), qPrintable(again.error));
    QVERIFY(exportOf(library.db()) != reverted2);
    // edtQty went 30 to 300 with the import, back to 30 with the first revert, and must be 300
    // again now.
    QCOMPARE(store.scalar(QStringLiteral("select controlLeft from SD_FormControl_Design_sub where controlName = ?"),
                          {QStringLiteral("edtQty")})
                 .toInt(),
             300);
}

void tst_DesignRevert::revertOneControl()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(store, backend);
    TLibraryConnection library(store);
    QVERIFY2(library.problem().isEmpty(), qPrintable(library.problem()));
    const TRevisedStore revised = revise(store, library.db());

    // EDTQTY is spelled unlike the stored edtQty on purpose of the check: control names have to
    // match without regard to case.
    const TRevertResult reverted = TDesignRevert::run(library.db(), revised.revision, {{QStringLiteral("EDTQTY"), QStringLiteral("Label1")}, false, {}});
    QVERIFY2(reverted.error.isEmpty(), qPrintable(reverted.error));
    // edtName and edtNew were not chosen and keep the revision's values. Label1 comes last only
    // where names sort ignoring case; a binary sort would put the capital L before the e.
    QCOMPARE(store.rows(QStringLiteral("select controlName, controlLeft, Caption from SD_FormControl_Design_sub "
                                       "order by controlName")),
             (QList<QVariantList>{{QStringLiteral("edtName"), 30, QStringLiteral("名称\n\"新\"")},
                                  {QStringLiteral("edtNew"), 30, QStringLiteral("名称\n\"新\"")},
                                  {QStringLiteral("edtQty"), 30, QStringLiteral("edtQty")},
                                  {QStringLiteral("Label1"), 30, QStringLiteral("Label1")}}));
    // Naming a control the revision never touched is an error, not a revert of nothing.
    QCOMPARE(TDesignRevert::run(library.db(), revised.revision, {{QStringLiteral("edtOther")}, false, {}}).error,
             QStringLiteral("revision %1 did not change edtOther").arg(revised.revision));
}

void tst_DesignRevert::revertRefusedOnLaterChange()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(store, backend);
    TLibraryConnection library(store);
    QVERIFY2(library.problem().isEmpty(), qPrintable(library.problem()));
    const TRevisedStore revised = revise(store, library.db());
    // This goes straight to the table and leaves no revision, so the conflict has to be found by
    // comparing values: the revision left 300, the store now holds 310.
    store.exec(QStringLiteral("update SD_FormControl_Design_sub set controlLeft = ? where controlName = ?"),
               {310, QStringLiteral("edtQty")});
    const QByteArray later = exportOf(library.db());
    const int revisions = revisionCount(store);

    const TRevertResult refused = TDesignRevert::run(library.db(), revised.revision, {});
    QVERIFY(refused.error.contains(QStringLiteral("changed again")));
    QCOMPARE(refused.revisionId, 0);
    // The other three controls are still as the revision left them, so edtQty's left edge is the
    // single conflict.
    QCOMPARE(refused.conflicts.size(), 1);
    QCOMPARE(refused.conflicts.first().rowKey, QStringLiteral("edtQty"));
    QCOMPARE(refused.conflicts.first().column, QStringLiteral("controlLeft"));
    QCOMPARE(refused.conflicts.first().expected, QStringLiteral("300"));
    QCOMPARE(refused.conflicts.first().current, QStringLiteral("310"));
    QCOMPARE(exportOf(library.db()), later);
    QCOMPARE(revisionCount(store), revisions);

    // The other controls can still be taken back on their own; forced, all of it.
    QVERIFY(TDesignRevert::run(library.db(), revised.revision, {{QStringLiteral("edtName")}, false, {}}).error.isEmpty());
    // Forcing overwrites the 310 with the 30 from before the revision, and copes with edtName
    // having been taken back already.
    const TRevertResult forced = TDesignRevert::run(library.db(), revised.revision, {{}, true, {}});
    QVERIFY2(forced.error.isEmpty(), qPrintable(forced.error));
    QCOMPARE(QString::fromUtf8(exportOf(library.db())), QString::fromUtf8(revised.before));
}

void tst_DesignRevert::pruneKeepsTheNewest()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(store, backend);
    TLibraryConnection library(store);
    QVERIFY2(library.problem().isEmpty(), qPrintable(library.problem()));
    const TRevisedStore revised = revise(store, library.db());
    // Errors are not checked here: a failed run gives id 0, which the check on back and forth
    // catches.
    const qint64 back = TDesignRevert::run(library.db(), revised.revision, {}).revisionId;
    const qint64 forth = TDesignRevert::run(library.db(), back, {}).revisionId;
    QVERIFY(back > 0 && forth > back);

    // Three revisions exist by now, the import, back and forth; keeping 2 removes the import's.
    const TDesignHistory::TPruned pruned = TDesignHistory::prune(library.db(), 2);
    QVERIFY2(pruned.error.isEmpty(), qPrintable(pruned.error));
    // Counts revisions, not the change rows that went with them.
    QCOMPARE(pruned.removed, 1);
    const TDesignHistory::TRevisions left = TDesignHistory::list(library.db(), Code);
    QCOMPARE(left.revisions.size(), 2);
    // The list runs from newest to oldest.
    QCOMPARE(left.revisions.at(0).id, forth);
    QCOMPARE(left.revisions.at(1).id, back);
    // The removed revision's change rows must go too, or they would be left without a revision.
    QCOMPARE(store.scalar(QStringLiteral("select count(*) from SD_Design_Change where revisionId = ?"), {revised.revision})
                 .toInt(),
             0);
}

// Runs on QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_DesignRevert)
#include "tst_design_revert.moc"
