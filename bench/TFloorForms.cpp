/*
 * Builds the designer's two windows straight from the store with bare Qt widgets, and writes
 * control positions back. The design window reads the header row for its height, then turns each
 * control row into a widget through plainKind, on the upper panel if visible and on the lower one
 * if hidden. floorSave goes the other way and takes geometry and row key from the widgets
 * themselves, so a widget's object name has to stay its controlName. The grid window fills two
 * item models through loadGridLists.
 */
#include "TFloorForms.h"

#include "TPlainKinds.h"

#include "forms/griddesigner/TGridDesignColumns.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The scroll area takes ownership of content. Being resizable, it stretches content to the
// viewport and scrolls only when the content's minimum size is larger.
QScrollArea* scrollPane(QWidget* content)
{
    auto* pane = new QScrollArea;
    pane->setFrameShape(QFrame::NoFrame);
    pane->setWidgetResizable(true);
    pane->setWidget(content);
    return pane;
}

// Runs a statement with one placeholder, the design code. Forward-only has to be set before exec()
// to take effect. A statement that fails looks like one without rows to the callers, since next()
// then returns false.
QSqlQuery select(const QSqlDatabase& db, const QString& sql, const QString& designCode)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(sql);
    query.addBindValue(designCode);
    query.exec();
    return query;
}

} // namespace

TFloorDesignWindow::TFloorDesignWindow(const QSqlDatabase& db, const QString& designCode)
{
    auto* holder = new QWidget;
    // The container is a plain child of holder, outside any layout, so the geometry set further
    // down stays as given.
    FContainer = new QFrame(holder);
    FContainer->setObjectName(QStringLiteral("panel_container"));
    FContainer->setFrameShape(QFrame::Panel);
    FContainer->setFrameShadow(QFrame::Raised);
    FBottom = new QFrame;
    FBottom->setObjectName(QStringLiteral("panel_bottom"));
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setHandleWidth(5);
    splitter->addWidget(scrollPane(holder));
    QScrollArea* bottomPane = scrollPane(FBottom);
    // With the lower pane fixed, the splitter gives all remaining height to the design pane.
    bottomPane->setFixedHeight(LowerPaneHeight);
    splitter->addWidget(bottomPane);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Where the designer has its tool bars: the panes show as much as its do.
    auto* toolBars = new QWidget;
    toolBars->setFixedHeight(ToolBarsHeight);
    layout->addWidget(toolBars);
    layout->addWidget(splitter);

    // Stands when the design has no header row.
    int height = 292;
    QSqlQuery header = select(db,
                              QStringLiteral("select A.* \nfrom SD_FormControl_Design A\nwhere A.designCode=?"),
                              designCode);
    if (header.next())
        height = header.value(QStringLiteral("ParentHeight")).toInt();
    // No layout reports the container's size to the scroll area, so the holder's minimum height is
    // what makes a tall design scroll.
    holder->setMinimumHeight(height);
    FContainer->setGeometry(0, 0, 880, height);

    QSqlQuery rows = select(db,
                            QStringLiteral("select A.* \nfrom SD_FormControl_Design_sub A\nwhere A.designCode=?"),
                            designCode);
    // Column positions are looked up once, so that the loop reads each row by index instead of
    // searching by name.
    const QSqlRecord record = rows.record();
    const int name = record.indexOf(QStringLiteral("controlName"));
    const int controlClass = record.indexOf(QStringLiteral("controlClass"));
    const int left = record.indexOf(QStringLiteral("controlLeft"));
    const int top = record.indexOf(QStringLiteral("controlTop"));
    const int width = record.indexOf(QStringLiteral("controlWidth"));
    const int controlHeight = record.indexOf(QStringLiteral("controlHeight"));
    const int visible = record.indexOf(QStringLiteral("Visible"));
    const int caption = record.indexOf(QStringLiteral("Caption"));
    QRect hiddenExtent;
    while (rows.next()) {
        const TPlainKind* kind = plainKind(rows.value(controlClass).toString());
        // A row whose class is not in the table gets no widget, and so is missing from
        // designControls() too.
        if (!kind)
            continue;
        const bool shown = rows.value(visible).toBool();
        QWidget* control = kind->create(shown ? FContainer : FBottom);
        const QString controlName = rows.value(name).toString().trimmed();
        control->setObjectName(controlName);
        control->setGeometry(rows.value(left).toInt(), rows.value(top).toInt(), rows.value(width).toInt(),
                             rows.value(controlHeight).toInt());
        // Kinds with TPlainText::None have a null setText, so it may be called only inside these
        // two branches.
        if (kind->text == TPlainText::Name)
            kind->setText(control, controlName);
        else if (kind->text == TPlainText::Caption)
            kind->setText(control, rows.value(caption).toString().trimmed());
        // Only visible controls are listed. Hidden ones add to the rectangle that sizes the lower
        // panel; uniting with a null rectangle gives the other one, so the first needs no special
        // case.
        if (shown)
            FDesignControls << control;
        else
            hiddenExtent |= control->geometry();
    }
    // Without hidden controls the extent is still null, and its right() and bottom() are -1, hence
    // the explicit zero size.
    FBottom->setMinimumSize(hiddenExtent.isNull() ? QSize(0, 0) : QSize(hiddenExtent.right(), hiddenExtent.bottom()));
}

// Writes header, controls, revision and change rows as one unit: ok carries the first failure
// forward, the later steps are skipped, and the end rolls back. An empty list still updates the
// header and records a revision.
bool floorSave(QSqlDatabase db, const QString& designCode, int parentHeight, const QList<QWidget*>& controls)
{
    if (!db.transaction())
        return false;
    QSqlQuery header(db);
    header.prepare(QStringLiteral("update SD_FormControl_Design set editman=?, editTime=CURRENT_TIMESTAMP, "
                                  "ParentHeight=? where designCode=?"));
    header.addBindValue(QStringLiteral("bench"));
    header.addBindValue(parentHeight);
    header.addBindValue(designCode);
    bool ok = header.exec();
    QSqlQuery control(db);
    // Prepared once and run per control with new values. Binding goes by position, and height
    // comes before width in the statement, so indexes 2 and 3 must keep that order.
    control.prepare(QStringLiteral("update SD_FormControl_Design_sub set controlLeft=?, controlTop=?, "
                                   "controlHeight=?, controlWidth=? where designCode=? and controlName=?"));
    for (qsizetype i = 0; ok && i < controls.size(); ++i) {
        const QWidget* widget = controls.at(i);
        control.bindValue(0, widget->x());
        control.bindValue(1, widget->y());
        control.bindValue(2, widget->height());
        control.bindValue(3, widget->width());
        control.bindValue(4, designCode);
        control.bindValue(5, widget->objectName());
        ok = control.exec();
    }
    // The history a save records: one revision, one row per moved column.
    QSqlQuery revision(db);
    revision.prepare(QStringLiteral("insert into SD_Design_Revision (designCode, designKind, userName, revisionTime, "
                                    "writeKind, summary) values (?, 'form', 'bench', CURRENT_TIMESTAMP, 'layout', ?) "
                                    "returning id"));
    revision.addBindValue(designCode);
    revision.addBindValue(QStringLiteral("移动 %1 个控件").arg(controls.size()));
    // The insert returns a row through its returning clause, so next() is needed to reach the new
    // id that the change rows refer to.
    ok = ok && revision.exec() && revision.next();
    const qint64 revisionId = ok ? revision.value(0).toLongLong() : 0;
    // Releases the returned row before the same connection goes on to the inserts and the commit.
    revision.finish();
    QSqlQuery change(db);
    change.prepare(QStringLiteral("insert into SD_Design_Change (revisionId, designCode, tableName, rowKey, changeKind, "
                                  "columnName, beforeValue, afterValue) values (?, ?, 'SD_FormControl_Design_sub', ?, "
                                  "'changed', 'controlLeft', NULL, ?)"));
    for (qsizetype i = 0; ok && i < controls.size(); ++i) {
        change.bindValue(0, revisionId);
        change.bindValue(1, designCode);
        change.bindValue(2, controls.at(i)->objectName());
        // Only the left edge is recorded, as text: a control at x 120 stores "120" as its
        // afterValue.
        change.bindValue(3, QString::number(controls.at(i)->x()));
        ok = change.exec();
    }
    if (ok)
        return db.commit();
    db.rollback();
    return false;
}

// Appends to models the caller owns. A column with valid=1 goes to used, one with valid=0 and
// addFlag=1 to unused; a column with valid=0 and another addFlag lands in neither.
void loadGridLists(const QSqlDatabase& db, const QString& designCode, QStandardItemModel* used,
                   QStandardItemModel* unused)
{
    const auto fill = [](QSqlQuery query, QStandardItemModel* model, const QList<TViewColumn>& columns) {
        QStringList captions;
        QList<int> fields;
        for (const TViewColumn& column : columns) {
            captions << column.caption;
            // indexOf gives -1 for a field the SELECT does not return; the row loop turns that
            // into an empty cell, so the cells stay lined up with the captions.
            fields << query.record().indexOf(column.fieldName);
        }
        model->setHorizontalHeaderLabels(captions);
        while (query.next()) {
            QList<QStandardItem*> items;
            for (const int field : std::as_const(fields))
                items << new QStandardItem(field < 0 ? QString() : query.value(field).toString());
            // The model takes ownership of the items.
            model->appendRow(items);
        }
    };
    QSqlQuery main = select(db, QStringLiteral("select A.* \nfrom SD_FormGrid_Main A\nwhere A.designCode=?"),
                            designCode);
    main.next();
    fill(select(db,
                QStringLiteral("select * \nfrom SD_FormGrid_Design A\nwhere A.designCode=?\n"
                               "and (A.addFlag=1\nand A.valid=0)\norder by A.ColumnOrder"),
                designCode),
         unused, unusedFieldListColumns());
    fill(select(db,
                QStringLiteral("select A.* \nfrom SD_FormGrid_Design A\nwhere A.designCode=?\n"
                               "and A.valid=1\norder by A.ColumnOrder"),
                designCode),
         used, gridColumnListColumns());
}

TFloorGridWindow::TFloorGridWindow(const QSqlDatabase& db, const QString& designCode)
{
    setWindowState(Qt::WindowMaximized);
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLineEdit(designCode);
    layout->addWidget(name);
    auto* lists = new QHBoxLayout;
    layout->addLayout(lists);
    FUsed = new QTableView;
    FUsed->setObjectName(QStringLiteral("Tv1"));
    auto* unusedView = new QTableView;
    lists->addWidget(FUsed, 3);
    lists->addWidget(unusedView, 1);
    // A view does not own its model, so the window is made the parent of both.
    auto* used = new QStandardItemModel(this);
    auto* unused = new QStandardItemModel(this);
    // Filled before the views are attached, so no view has to react to each appended row.
    loadGridLists(db, designCode, used, unused);
    FUsed->setModel(used);
    unusedView->setModel(unused);
}
