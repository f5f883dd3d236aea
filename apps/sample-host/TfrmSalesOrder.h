// The sample host's own sales order entry window, built in code like a
// business application builds its windows: an order head whose layout its
// users design (SO_ORDER_EDIT) and an order-lines grid (SO_ORDER_GRID).
#pragma once

#include <QWidget>

class QStandardItemModel;
class QTableView;

class TfrmSalesOrder : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmSalesOrder)

public:
    static constexpr const char* FormCode = "SO_ORDER_EDIT";
    static constexpr const char* GridCode = "SO_ORDER_GRID";

    explicit TfrmSalesOrder(QWidget* parent = nullptr);

    // Registers the head and the grid in the store, then applies their design.
    // Returns what went wrong, or an empty text.
    QString registerAndApply(const QString& connectionString);
    // Shows the design the store holds now.
    QString applyDesign(const QString& connectionString);

private:
    void buildHead();
    void buildLines();

    QWidget* FHead = nullptr;
    QTableView* FLines = nullptr;
    QStandardItemModel* FLinesModel = nullptr;
};
