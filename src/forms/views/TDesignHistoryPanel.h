// The history panel that both designers show beside their design: the
// revisions of the design, newest first (user, time, summary), the changes of
// the one chosen (control or column, field, before → after), and the commands
// that take the whole revision or one change of it back. The panel only reads
// the history; taking back is the designer's own edit, asked for by a signal,
// and a change the designer cannot make says why in the panel.
#pragma once

#include "TRevisionChangesModel.h"

#include <QSqlDatabase>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QTreeView;
class TRevisionListModel;

class TDesignHistoryPanel : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TDesignHistoryPanel)

public:
    // The revisions listed, at most.
    static constexpr int Shown = 200;

    explicit TDesignHistoryPanel(QWidget* parent = nullptr);

    // Why the designer cannot take a change back, or nothing when it can.
    void setRevertCheck(TRevisionChangesModel::TRevertCheck check);
    // Why nothing can be taken back now (outside a design session), or
    // nothing when it can.
    void setRevertBlocked(const QString& whyNot);
    // Lists the revisions of the design of designKind (TDesignHistory::FormKind
    // or GridKind) from the store, with those of several designs that name it;
    // a failed read is shown in the panel. A window and a grid may share a code.
    void load(const QSqlDatabase& db, const QString& designCode, const QString& designKind);
    // Asks the check again for the changes shown, after the design changed.
    void recheck();

    TRevisionListModel* revisions() const { return FRevisions; }
    TRevisionChangesModel* changes() const { return FChanges; }
    // Chooses the revision at row of the list.
    void choose(int row);

signals:
    // A revision was chosen: its changes, the designer marks what they concern.
    void revisionChosen(const QList<THistoryChange>& changes);
    // Take these changes back, as one step named step.
    void revertRequested(const QList<THistoryChange>& changes, const QString& step);

private:
    void showRevision(const QModelIndex& current);
    void updateCommands();
    void revertRevision();
    void revertChange();
    QList<THistoryChange> revertible(const QList<THistoryChange>& changes) const;

    QSqlDatabase FDb;
    QString FDesignCode;
    QString FBlocked;
    TRevisionListModel* FRevisions;
    TRevisionChangesModel* FChanges;
    QTreeView* FRevisionView;
    QTreeView* FChangeView;
    QLabel* FStatus;
    QPushButton* FRevertRevision;
    QPushButton* FRevertChange;
};
