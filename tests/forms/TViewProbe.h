// Reading and editing the list views of a window as a user sees them: columns
// found by their header caption, rows in display order.
#pragma once

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace TViewProbe {

inline int column(const QTableView* view, const QString& caption)
{
    const QAbstractItemModel* model = view->model();
    for (int i = 0; i < model->columnCount(); ++i)
        if (model->headerData(i, Qt::Horizontal).toString() == caption)
            return i;
    qWarning("no column captioned %s", qPrintable(caption));
    return -1;
}

inline QModelIndex index(const QTableView* view, int row, const QString& caption)
{
    return view->model()->index(row, column(view, caption));
}

inline QVariant value(const QTableView* view, int row, const QString& caption)
{
    return index(view, row, caption).data(Qt::EditRole);
}

inline bool checked(const QTableView* view, int row, const QString& caption)
{
    return index(view, row, caption).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

inline QStringList texts(const QTableView* view, const QString& caption)
{
    QStringList result;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        result << value(view, row, caption).toString();
    return result;
}

inline bool edit(QTableView* view, int row, const QString& caption, const QVariant& text)
{
    return view->model()->setData(index(view, row, caption), text, Qt::EditRole);
}

// Opens the cell's editor and types text over its content, leaving the editor
// open as a user leaves it before pressing a tool button.
inline bool type(QTableView* view, int row, const QString& caption, const QString& text)
{
    const QModelIndex cell = index(view, row, caption);
    view->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(cell));
    if (!editor)
        return false;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    return editor->text() == text;
}

inline bool editorOpen(const QTableView* view, int row, const QString& caption)
{
    return view->indexWidget(index(view, row, caption)) != nullptr;
}

// Clicks the centre of a cell, where a check box sits.
inline void click(QTableView* view, int row, const QString& caption)
{
    const QRect cell = view->visualRect(index(view, row, caption));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace TViewProbe
