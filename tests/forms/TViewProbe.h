// Reading and editing the list views of a window as a user sees them: columns
// found by their header caption, rows in display order.
#pragma once

#include <QAbstractItemModel>
#include <QHeaderView>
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

// Clicks the centre of a cell, where a check box sits.
inline void click(QTableView* view, int row, const QString& caption)
{
    const QRect cell = view->visualRect(index(view, row, caption));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace TViewProbe
