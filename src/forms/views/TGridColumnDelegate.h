// Draws and edits the cells of a TFieldGridView by its column's editor: text,
// centred check boxes that post on the click, fixed drop-down lists, whole
// numbers and multi-line text.
#pragma once

#include "TViewColumn.h"

#include <QList>
#include <QPointer>
#include <QStyledItemDelegate>

class TGridColumnDelegate : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TGridColumnDelegate)

public:
    TGridColumnDelegate(const QList<TViewColumn>& columns, QObject* parent = nullptr);

    // The editor that is open now, or null.
    QWidget* openEditor() const { return FEditor; }
    // A view that selects whole rows draws no frame round the current cell.
    void setCellFocusShown(bool shown) { FCellFocusShown = shown; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    TColumnEditor editorOf(const QModelIndex& index) const;
    QRect checkRect(const QStyleOptionViewItem& option) const;

    QList<TViewColumn> FColumns;
    mutable QPointer<QWidget> FEditor;
    bool FCellFocusShown = true;
};
