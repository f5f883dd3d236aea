// The floor: the least work that does each job. The same SELECTs prepared on
// the same store, the same plain widgets at the same geometries in the same
// two-panel shape; for a save, the changed rows in one transaction with each
// statement prepared once.
#pragma once

#include <QDialog>
#include <QList>
#include <QSqlDatabase>
#include <QWidget>

class QFrame;
class QStandardItemModel;
class QTableView;

// The designer window's shape: its tool bars and position strip take the top,
// the lower pane keeps its least height while the design panel is taller
// than the window has room for.
inline constexpr int ToolBarsHeight = 143;
inline constexpr int LowerPaneHeight = 68;

class TFloorDesignWindow : public QWidget
{
public:
    TFloorDesignWindow(const QSqlDatabase& db, const QString& designCode);

    QFrame* panel_container() const { return FContainer; }
    // The controls of the design panel, in the order of their rows.
    const QList<QWidget*>& designControls() const { return FDesignControls; }

private:
    QFrame* FContainer;
    QFrame* FBottom;
    QList<QWidget*> FDesignControls;
};

// The header row and the given controls' rows written in one transaction.
bool floorSave(QSqlDatabase db, const QString& designCode, int parentHeight, const QList<QWidget*>& controls);

// The grid designer's two lists, read with its SELECTs into plain models.
void loadGridLists(const QSqlDatabase& db, const QString& designCode, QStandardItemModel* used,
                   QStandardItemModel* unused);

class TFloorGridWindow : public QDialog
{
public:
    TFloorGridWindow(const QSqlDatabase& db, const QString& designCode);

    QTableView* Tv1() const { return FUsed; }

private:
    QTableView* FUsed;
};
