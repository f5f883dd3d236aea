// The grid column designer: the used columns of one host grid and the added
// fields it does not use, shown from the grid's design document, which holds
// the edits in memory and writes them back on command.
#pragma once

#include "session/Session.h"

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmFormGridDesign;
}
class QUndoStack;
class TGridDesignDocument;
struct THistoryChange;

class TfrmFormGridDesign : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmFormGridDesign)

public:
    explicit TfrmFormGridDesign(const TSession& session, QWidget* parent = nullptr);
    ~TfrmFormGridDesign() override;

    QString fDesignCode;
    int fformId = 0; // written into column rows that a save adds again

    // Whether the lists hold edits that no save has written.
    bool hasUnsavedEdits() const;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Asks to save unsaved edits before the window goes.
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void TEndDsClick();
    void TAddClick();
    void TzfColClick();
    void TDelAllClick();
    void ToolButton1Click();
    void ToolButton2Click();
    void TcloseClick();

    bool LoadUnusedFields();
    // Warns of column names that more than one row of the grid has.
    void ReportDuplicates();
    void LoadMainRow();
    bool LoadColumns();
    // Writes the columns and the unused fields' captions; false after
    // reporting a failure.
    bool SaveColumns();
    // True when the window may close: nothing unsaved, saved, or discarded.
    bool confirmClose();
    void PostEdits();
    QString LayoutName(const QString& view) const;
    void CloseWindow();

    // The history panel (TfrmFormGridDesignHistory.cpp): the grid's
    // revisions, the columns one changed selected, and a revision or one
    // change of it taken back as a step on the undo stack.
    void setUpHistory();
    void showHistory(bool on);
    void reloadHistory();
    // The list has been loaded again: its rows are new, so are the steps.
    void columnsLoaded(bool loaded);
    // The rows of the used column list with that column name.
    QList<int> rowsNamed(const QString& columnName) const;
    // The list column of a field the designer edits, or -1.
    int editedColumn(const QString& field) const;
    void markRevision(const QList<THistoryChange>& changes);
    // Why the designer cannot take this change back; empty when it can.
    QString whyNotRevertible(const THistoryChange& change) const;
    void revertChanges(const QList<THistoryChange>& changes, const QString& step);

    std::unique_ptr<Ui::TfrmFormGridDesign> ui;
    TSession FSession;
    TGridDesignDocument* FDocument;
    QUndoStack* FUndoStack;
    bool FShown = false;
    bool FClosing = false;
};
