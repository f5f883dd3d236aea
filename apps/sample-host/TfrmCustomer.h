// The sample host's customer window, built from a .ui file as most Qt
// windows are: its fields in a form layout, the address in a group box with
// a grid layout. Its users design it (CU_CUSTOMER_EDIT) like the sales order.
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TfrmCustomer;
}

class TfrmCustomer : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmCustomer)

public:
    static constexpr const char* FormCode = "CU_CUSTOMER_EDIT";

    explicit TfrmCustomer(QWidget* parent = nullptr);
    ~TfrmCustomer() override;

    // Registers the window in the store, then applies its design. Returns
    // what went wrong, or an empty text.
    QString registerAndApply(const QString& connectionString);
    // Shows the design the store holds now.
    QString applyDesign(const QString& connectionString);

private:
    std::unique_ptr<Ui::TfrmCustomer> FUi;
};
