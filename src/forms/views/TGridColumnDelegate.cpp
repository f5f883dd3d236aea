/*
 * Edits and paints cells according to the TColumnEditor kind of their column. For most kinds the
 * view runs an editor through createEditor, setEditorData and setModelData, which recognise it by
 * its widget class. Check boxes get no editor: paint draws a centred box, and editorEvent toggles
 * the value directly in the model. Both take the box from checkRect, so the area that reacts to
 * the mouse is the one drawn.
 */
#include "TGridColumnDelegate.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <limits>

namespace {

// A multi-line editor opens larger than its cell so that a statement can be read.
constexpr int MemoMinimumHeight = 120;
// These are lower bounds, not fixed sizes: a cell of 80 by 26 gets an editor of 320 by 120, and
// one 400 wide keeps its 400.
constexpr int MemoMinimumWidth = 320;

} // namespace

TGridColumnDelegate::TGridColumnDelegate(const QList<TViewColumn>& columns, QObject* parent)
    : QStyledItemDelegate(parent)
    , FColumns(columns)
{
}

// Returning nullptr tells the view that there is no editor for a check box cell. For the other
// kinds the new widget is also kept in FEditor, from this const method, and it belongs to the
// parent passed in.
QWidget* TGridColumnDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    QWidget* editor = nullptr;
    switch (editorOf(index)) {
    case TColumnEditor::CheckBox: return nullptr;
    case TColumnEditor::Text: {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        editor = edit;
        break;
    }
    case TColumnEditor::DropDownList: {
        auto* combo = new QComboBox(parent);
        combo->addItems(FColumns.at(index.column()).items);
        editor = combo;
        break;
    }
    case TColumnEditor::Number: {
        auto* spin = new QSpinBox(parent);
        // A spin box accepts only 0 to 99 by default and would clamp larger stored values as soon
        // as they were loaded, so the range is opened to all of int.
        spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        spin->setFrame(false);
        editor = spin;
        break;
    }
    case TColumnEditor::Memo: {
        auto* memo = new QPlainTextEdit(parent);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab leaves the editor instead of being inserted into the text.
        memo->setTabChangesFocus(true);
        editor = memo;
        break;
    }
    }
    editor->setFont(option.font);
    FEditor = editor;
    return editor;
}

void TGridColumnDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::EditRole);
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(value.toString());
    else if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setCurrentIndex(combo->findText(value.toString()));
    else if (auto* spin = qobject_cast<QSpinBox*>(editor))
        spin->setValue(value.toInt());
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor))
        memo->setPlainText(value.toString());
}

// A drop-down without a choice writes nothing, so opening and closing the editor keeps a stored
// value that its items do not contain.
void TGridColumnDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        model->setData(index, edit->text());
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->currentIndex() >= 0)
            model->setData(index, combo->currentText());
    } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
        // Takes over text that has been typed but not yet turned into the spin box's value.
        spin->interpretText();
        model->setData(index, spin->value());
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) {
        model->setData(index, memo->toPlainText());
    }
}

// The memo editor keeps the cell's top left corner and grows to the right and downwards over the
// neighbouring cells.
void TGridColumnDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                               const QModelIndex& index) const
{
    if (editorOf(index) != TColumnEditor::Memo) {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        return;
    }
    QRect area = option.rect;
    area.setHeight(qMax(area.height(), MemoMinimumHeight));
    area.setWidth(qMax(area.width(), MemoMinimumWidth));
    editor->setGeometry(area);
}

// A check box cell is drawn in two passes. The first paints background, selection and focus with
// the indicator and text taken out; the second adds the box alone in the middle. The check state
// is read before the option is altered.
void TGridColumnDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    if (editorOf(index) != TColumnEditor::CheckBox) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    const Qt::CheckState state = cell.checkState;
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    cell.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

    QStyleOptionViewItem check(cell);
    check.rect = checkRect(option);
    // The focus frame belongs to the cell and was drawn in the first pass, so the box must not get
    // one too.
    check.state &= ~QStyle::State_HasFocus;
    check.state |= state == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, widget);
}

// The base class's paint also calls this override, so hiding the focus frame here works for every
// kind of column.
void TGridColumnDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!FCellFocusShown)
        option->state &= ~QStyle::State_HasFocus;
}

// A release of the left button inside the box, or Space or Select on the keyboard, goes on to the
// toggle at the end. Other events return before it. Cells that are disabled or not checkable are
// refused first.
bool TGridColumnDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                      const QModelIndex& index)
{
    if (editorOf(index) != TColumnEditor::CheckBox)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    if (!(index.flags() & Qt::ItemIsUserCheckable) || !(index.flags() & Qt::ItemIsEnabled))
        return false;

    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !checkRect(option).contains(mouse->position().toPoint()))
            return false;
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Swallowed so that a double click on the box does not toggle twice or open an editor.
        return mouse->button() == Qt::LeftButton && checkRect(option).contains(mouse->position().toPoint())
               && event->type() == QEvent::MouseButtonDblClick;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        break;
    }
    default: return false;
    }
    // The new state is the opposite of the one in the model, not of anything painted. It is
    // written under CheckStateRole, which TFieldColumnsModel turns into a bool for the source.
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

// A column outside the list counts as plain text, which also guards the callers' later access to
// FColumns for a drop-down.
TColumnEditor TGridColumnDelegate::editorOf(const QModelIndex& index) const
{
    const int column = index.column();
    return column >= 0 && column < FColumns.size() ? FColumns.at(column).editor : TColumnEditor::Text;
}

// The style supplies only the size of the box, and it needs the check indicator feature set to
// reserve one. The position is computed here: a box of 16 by 16 in a cell of 80 by 26 starts 32 to
// the right and 5 down.
QRect TGridColumnDelegate::checkRect(const QStyleOptionViewItem& option) const
{
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    QStyleOptionViewItem probe(option);
    probe.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QSize size = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &probe, widget).size();
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, size, option.rect);
}
