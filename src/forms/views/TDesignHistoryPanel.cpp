/*
 * Lists a design's revisions above the changes of the chosen one and asks, by signal, for changes
 * to be taken back. A call to load fills the upper list and keeps the database handle; choosing a
 * row there reads that revision through the handle and fills the lower list. Selection moves, a
 * new check and a new blocking reason all end in updateCommands, which works out the state and
 * tooltip of both buttons from the current data. The buttons themselves only emit revertRequested,
 * carrying changes whose whyNot is empty.
 */
#include "TDesignHistoryPanel.h"

#include "TRevisionListModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A view does not take ownership of its model. Both models are children of the panel, so they live
// as long as the views that show them.
QTreeView* listView(QAbstractItemModel* model, const QString& name, QWidget* parent)
{
    auto* view = new QTreeView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setAlternatingRowColors(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->header()->setStretchLastSection(true);
    return view;
}

} // namespace

TDesignHistoryPanel::TDesignHistoryPanel(QWidget* parent)
    : QWidget(parent)
    , FRevisions(new TRevisionListModel(this))
    , FChanges(new TRevisionChangesModel(this))
{
    auto* title = new QLabel(tr("历史"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->setChildrenCollapsible(false);
    // A widget created with the splitter as its parent is added to it at once, so the creation
    // order puts the revisions above the changes. The column widths below have to wait for this
    // step, as a header has no sections until a model is attached.
    FRevisionView = listView(FRevisions, QStringLiteral("lst_revisions"), split);
    FChangeView = listView(FChanges, QStringLiteral("lst_changes"), split);
    FRevisionView->header()->resizeSection(TRevisionListModel::ColUser, 60);
    FRevisionView->header()->resizeSection(TRevisionListModel::ColTime, 130);
    FChangeView->header()->resizeSection(TRevisionChangesModel::ColRow, 90);
    FChangeView->header()->resizeSection(TRevisionChangesModel::ColField, 80);
    FChangeView->header()->resizeSection(TRevisionChangesModel::ColChange, 110);

    FStatus = new QLabel(this);
    FStatus->setObjectName(QStringLiteral("lbl_historyStatus"));
    FStatus->setWordWrap(true);
    FStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);

    FRevertRevision = new QPushButton(tr("撤回此次修改"), this);
    FRevertRevision->setObjectName(QStringLiteral("btn_revertRevision"));
    FRevertChange = new QPushButton(tr("撤回此项修改"), this);
    FRevertChange->setObjectName(QStringLiteral("btn_revertChange"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FRevertRevision);
    buttons->addWidget(FRevertChange);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(title);
    layout->addWidget(split, 1);
    layout->addWidget(FStatus);
    layout->addLayout(buttons);

    // The selection models exist only since setModel ran in listView. Giving a view another model
    // would give it a new selection model, and these connections would have to be made again.
    connect(FRevisionView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TDesignHistoryPanel::showRevision);
    connect(FChangeView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TDesignHistoryPanel::updateCommands);
    connect(FRevertRevision, &QPushButton::clicked, this, &TDesignHistoryPanel::revertRevision);
    connect(FRevertChange, &QPushButton::clicked, this, &TDesignHistoryPanel::revertChange);
    // Nothing is chosen yet, so this starts both buttons disabled, with the reason as their
    // tooltip.
    updateCommands();
}

void TDesignHistoryPanel::setRevertCheck(TRevisionChangesModel::TRevertCheck check)
{
    FChanges->setRevertCheck(std::move(check));
    updateCommands();
}

// A non-empty text disables both buttons and goes before any other reason; an empty one leaves the
// decision to the changes themselves.
void TDesignHistoryPanel::setRevertBlocked(const QString& whyNot)
{
    FBlocked = whyNot;
    updateCommands();
}

// The handle is kept because showRevision reads the details of a revision later, on demand. The
// change list is emptied explicitly, so changes of the previous design do not stay on show beside
// the new revisions.
void TDesignHistoryPanel::load(const QSqlDatabase& db, const QString& designCode, const QString& designKind)
{
    FDb = db;
    FDesignCode = designCode;
    const TDesignHistory::TRevisions read = TDesignHistory::list(db, designCode, designKind, Shown);
    FRevisions->setRevisions(read.revisions);
    FChanges->setRevision({});
    if (!read.error.isEmpty())
        FStatus->setText(tr("读取修改历史失败：%1").arg(read.error));
    else if (read.revisions.isEmpty())
        FStatus->setText(tr("此设计还没有修改历史"));
    else
        FStatus->clear();
    updateCommands();
}

// The buttons depend on the whyNot texts that the check renews, so the model has to be rechecked
// before updateCommands reads them.
void TDesignHistoryPanel::recheck()
{
    FChanges->recheck();
    updateCommands();
}

void TDesignHistoryPanel::choose(int row)
{
    FRevisionView->setCurrentIndex(FRevisions->index(row, 0));
}

// An invalid index, meaning no current revision, empties the change list and returns without
// emitting revisionChosen. After a read, the model is filled first, because both updateCommands
// and the signal take the changes from it, not from the read result.
void TDesignHistoryPanel::showRevision(const QModelIndex& current)
{
    if (!current.isValid()) {
        FChanges->setRevision({});
        updateCommands();
        return;
    }
    const TDesignHistory::TRevisionRead read = TDesignHistory::read(FDb, FRevisions->revision(current.row()).id);
    FChanges->setRevision(read.revision);
    if (!read.error.isEmpty())
        FStatus->setText(tr("读取修改历史失败：%1").arg(read.error));
    else
        FStatus->clear();
    updateCommands();
    emit revisionChosen(FChanges->changes());
}

QList<THistoryChange> TDesignHistoryPanel::revertible(const QList<THistoryChange>& changes) const
{
    QList<THistoryChange> result;
    std::copy_if(changes.cbegin(), changes.cend(), std::back_inserter(result),
                 [](const THistoryChange& change) { return change.whyNot.isEmpty(); });
    return result;
}

// Each button gets a reason why it cannot be used, and an empty reason means enabled. FBlocked is
// looked at first, then the selection, then the changes. With three changes of which one has an
// empty whyNot, the revision button is enabled, while the other button follows the selected change
// alone.
void TDesignHistoryPanel::updateCommands()
{
    const QList<THistoryChange>& changes = FChanges->changes();
    QString revisionWhyNot = FBlocked;
    if (revisionWhyNot.isEmpty() && changes.isEmpty())
        revisionWhyNot = tr("请先选择一次修改");
    else if (revisionWhyNot.isEmpty() && revertible(changes).isEmpty())
        revisionWhyNot = tr("这次修改中没有可以在设计器中撤回的内容");
    FRevertRevision->setEnabled(revisionWhyNot.isEmpty());
    FRevertRevision->setToolTip(revisionWhyNot.isEmpty() ? tr("把这次修改的所有内容恢复为修改前的值，保存设计后生效")
                                                         : revisionWhyNot);

    // The row indexes the same list that the change model shows, so it is valid for changes.at()
    // only while view and model agree. A row of -1 stands for no selection and is caught before
    // the lookup.
    const int row = FChangeView->currentIndex().isValid() ? FChangeView->currentIndex().row() : -1;
    QString changeWhyNot = FBlocked;
    if (changeWhyNot.isEmpty() && row < 0)
        changeWhyNot = tr("请先选择一项修改");
    else if (changeWhyNot.isEmpty())
        changeWhyNot = changes.at(row).whyNot;
    FRevertChange->setEnabled(changeWhyNot.isEmpty());
    FRevertChange->setToolTip(changeWhyNot.isEmpty() ? tr("把所选的一项恢复为修改前的值，保存设计后生效") : changeWhyNot);
}

// Works on a filtered copy, and counts the skipped changes before the signal, since a receiver may
// have the changes rechecked while it runs. With five changes, two of them with a whyNot, three
// are sent and the status then reports two.
void TDesignHistoryPanel::revertRevision()
{
    const QList<THistoryChange> changes = revertible(FChanges->changes());
    if (!FBlocked.isEmpty() || changes.isEmpty())
        return;
    const qsizetype skipped = FChanges->changes().size() - changes.size();
    emit revertRequested(changes, tr("撤回此次修改"));
    if (skipped > 0)
        FStatus->setText(tr("有 %n 项不能在设计器中撤回，未作改动", nullptr, int(skipped)));
}

// The conditions are tested again here, so the signal does not depend on the button state being up
// to date.
void TDesignHistoryPanel::revertChange()
{
    const QModelIndex current = FChangeView->currentIndex();
    if (!FBlocked.isEmpty() || !current.isValid())
        return;
    const THistoryChange& change = FChanges->changes().at(current.row());
    if (change.whyNot.isEmpty())
        emit revertRequested({change}, tr("撤回此项修改"));
}
