/*
 * Ties a window built from a .ui file to one form code in the design store. registerAndApply()
 * stops at a failed registration; applyDesign() can be repeated while the window is open.
 */
#include "TfrmCustomer.h"

#include "ui_TfrmCustomer.h"

#include "vellmark/Runtime.h"

TfrmCustomer::TfrmCustomer(QWidget* parent)
    : QWidget(parent)
    , FUi(std::make_unique<Ui::TfrmCustomer>())
{
    FUi->setupUi(this);
}

TfrmCustomer::~TfrmCustomer() = default;

QString TfrmCustomer::registerAndApply(const QString& connectionString)
{
    const vellmark::RuntimeReport report = vellmark::registerForm(this, QLatin1String(FormCode), connectionString);
    if (!report.ok)
        return report.error;
    return applyDesign(connectionString);
}

QString TfrmCustomer::applyDesign(const QString& connectionString)
{
    return vellmark::applyForm(this, QLatin1String(FormCode), connectionString).error;
}
