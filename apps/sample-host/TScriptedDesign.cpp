#include "TScriptedDesign.h"

#include "TSampleHostWindow.h"
#include "TScreenshot.h"
#include "TfrmCustomer.h"
#include "TfrmSalesOrder.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const int SettleMs = 300;

void clickSurrogate(QWidget* surrogate, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPoint centre = surrogate->rect().center();
    const QPoint global = surrogate->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, surrogate->window()->mapFromGlobal(global), global,
                      Qt::LeftButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(surrogate, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, surrogate->window()->mapFromGlobal(global), global,
                        Qt::LeftButton, Qt::NoButton, modifiers);
    QApplication::sendEvent(surrogate, &release);
}

// The layout designer's parts by name, as the user finds them.
struct TDesigner
{
    QWidget* window;

    QWidget* find(const char* name) const { return window->findChild<QWidget*>(QLatin1String(name)); }
    QToolButton* button(const char* name) const { return window->findChild<QToolButton*>(QLatin1String(name)); }
    // Whether every named part is there, the session's tool buttons too.
    bool has(std::initializer_list<const char*> names) const
    {
        for (const char* name : {"TBegin", "Thide", "TEndDs", "Tclose"})
            if (!find(name))
                return false;
        return std::all_of(names.begin(), names.end(), [this](const char* name) { return find(name) != nullptr; });
    }
    // Renders the designer mid-session to designingFile, then saves and closes it.
    bool saveAndClose(const QString& designingFile) const
    {
        // The list of hidden controls follows the lower panel once the events of the hiding are done.
        QApplication::processEvents();
        if (!TScreenshot::save(window, designingFile))
            return false;
        button("TEndDs")->click();
        button("Tclose")->click();
        return true;
    }
};

// What the user does in the designer: swaps the contact and phone fields,
// hides the exchange rate, widens the remark and renames its label, swaps
// the save and cancel buttons, and saves. Before saving, with the contact and
// phone fields selected together, the designer is rendered to designingFile.
bool design(QWidget* window, const QString& designingFile)
{
    const TDesigner designer{window};
    const auto find = [&designer](const char* name) { return designer.find(name); };
    const auto button = [&designer](const char* name) { return designer.button(name); };
    if (!designer.has({"lbl_Contact", "txt_Contact", "lbl_Phone", "txt_Phone", "lbl_Rate", "cur_Rate", "txt_Remark",
                       "lbl_Remark", "btn_Save", "btn_Cancel"}))
        return false;

    button("TBegin")->click();
    const QPoint contactLabel = find("lbl_Contact")->pos();
    const QPoint contact = find("txt_Contact")->pos();
    find("lbl_Contact")->move(find("lbl_Phone")->pos());
    find("txt_Contact")->move(find("txt_Phone")->pos());
    find("lbl_Phone")->move(contactLabel);
    find("txt_Phone")->move(contact);
    const QPoint save = find("btn_Save")->pos();
    find("btn_Save")->move(find("btn_Cancel")->pos());
    find("btn_Cancel")->move(save);
    find("txt_Remark")->resize(648, find("txt_Remark")->height());
    auto* remark = qobject_cast<QLabel*>(find("lbl_Remark"));
    remark->setText(QStringLiteral("订单备注"));
    remark->adjustSize();
    for (const char* hidden : {"lbl_Rate", "cur_Rate"}) {
        clickSurrogate(find(hidden));
        button("Thide")->click();
    }
    clickSurrogate(find("txt_Contact"));
    clickSurrogate(find("txt_Phone"), Qt::ShiftModifier);
    return designer.saveAndClose(designingFile);
}

// What the user does to the customer window, whose controls Qt layouts
// place: hides the phone field (its label goes with it), renames the name's
// label, and in the address group narrows the street and moves the invoice
// check box beside it, and saves. Before saving, with the street selected,
// the designer is rendered to designingFile.
bool designCustomer(QWidget* window, const QString& designingFile)
{
    const TDesigner designer{window};
    const auto find = [&designer](const char* name) { return designer.find(name); };
    const auto button = [&designer](const char* name) { return designer.button(name); };
    if (!designer.has({"txt_Phone", "lbl_CustName", "edt_Street", "chk_Invoice"}))
        return false;

    button("TBegin")->click();
    auto* name = qobject_cast<QLabel*>(find("lbl_CustName"));
    name->setText(QStringLiteral("客户全称*"));
    name->adjustSize();
    QWidget* street = find("edt_Street");
    street->resize(street->width() - 120, street->height());
    find("chk_Invoice")->move(street->x() + street->width() + 12, street->y());
    clickSurrogate(find("txt_Phone"));
    button("Thide")->click();
    clickSurrogate(street);
    return designer.saveAndClose(designingFile);
}

using TDesign = bool (*)(QWidget* designer, const QString& designingFile);

// Opens a live window, renders the host, designs the window in the layout
// designer and renders the host again once the window showed its new design.
int script(TSampleHostWindow& host, const std::function<void()>& openLive, const char* designCode, TDesign design,
           const QString& beforeFile, const QString& designingFile, const QString& afterFile)
{
    int result = 0;
    const auto fail = [&result](const char* why) {
        std::fprintf(stderr, "scripted design: %s\n", why);
        result = 1;
        QApplication::quit();
    };
    openLive();
    QTimer::singleShot(SettleMs, &host, [&] {
        if (!TScreenshot::save(&host, beforeFile))
            return fail("cannot write the first picture");
        host.openWindow(dfkFormDesigner, QLatin1String(designCode));
        QTimer::singleShot(SettleMs, &host, [&] {
            QWidget* designer = host.findChild<QWidget*>(QStringLiteral("frmDesignForm"));
            if (!designer || !design(designer, designingFile))
                return fail("the layout designer did not open with the window's controls, "
                            "or its picture could not be written");
            QTimer::singleShot(SettleMs, &host, [&] {
                if (!TScreenshot::save(&host, afterFile))
                    return fail("cannot write the second picture");
                QApplication::quit();
            });
        });
    });
    QApplication::exec();
    return result;
}

} // namespace

namespace TScriptedDesign {

int run(TSampleHostWindow& host, const QString& beforeFile, const QString& designingFile, const QString& afterFile)
{
    return script(host, [&host] { host.openSalesOrder(); }, TfrmSalesOrder::FormCode, design, beforeFile,
                  designingFile, afterFile);
}

int runCustomer(TSampleHostWindow& host, const QString& beforeFile, const QString& designingFile,
                const QString& afterFile)
{
    return script(host, [&host] { host.openCustomer(); }, TfrmCustomer::FormCode, designCustomer, beforeFile,
                  designingFile, afterFile);
}

} // namespace TScriptedDesign
