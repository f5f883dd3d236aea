/*
 * Shows the library's message boxes, all through show(), which blocks until the user answers. The
 * public functions choose title, icon and buttons; storeError and storeFailure also log the full
 * reason and show users what UserReason makes of it.
 */
#include "TMsgBox.h"

#include "store/TStoreLog.h"
#include "store/TStoreReason.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>

namespace {

QMessageBox::StandardButton show(const char* title, const QString& text, QMessageBox::Icon icon,
                                 QMessageBox::StandardButtons buttons, const QString& informativeText = {})
{
    // An open modal dialog comes first as owner, so that the box lies above it and can be
    // answered.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    QMessageBox box(icon, QCoreApplication::translate("TMsgBox", title), text, buttons, owner);
    box.setObjectName(QStringLiteral("TMsgBox"));
    box.setInformativeText(informativeText);
    // button() returns null for a button the box was not given, so boxes without Cancel skip that
    // part.
    if (QAbstractButton* ok = box.button(QMessageBox::Ok))
        ok->setText(QCoreApplication::translate("TMsgBox", "确定"));
    if (QAbstractButton* cancel = box.button(QMessageBox::Cancel)) {
        cancel->setText(QCoreApplication::translate("TMsgBox", "取消"));
        // Escape and closing the box count as Cancel, so ask() returns false for them.
        box.setEscapeButton(cancel);
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

namespace TMsgBox {

void info(const QString& text)
{
    show(InfoTitle, text, QMessageBox::NoIcon, QMessageBox::Ok);
}

void warning(const QString& text)
{
    show(WarningTitle, text, QMessageBox::NoIcon, QMessageBox::Ok);
}

void error(const QString& text)
{
    show(ErrorTitle, text, QMessageBox::Critical, QMessageBox::Ok);
}

void connectionFailure(const QString& reason)
{
    show(ErrorTitle, QCoreApplication::translate("TSession", "数据库连接失败！"), QMessageBox::Critical, QMessageBox::Ok,
         reason);
}

void storeError(const QString& reason)
{
    qCInfo(lcStore).noquote() << reason;
    error(QCoreApplication::translate("TMsgBox", "数据库操作失败！") + u'\n' + UserReason(reason));
}

void storeFailure(const QString& text, const QString& reason, const QString& outcome)
{
    qCInfo(lcStore).noquote() << reason;
    // Text, reason and outcome each start a line of their own; an empty outcome adds no blank
    // line.
    QStringList lines{text, UserReason(reason)};
    if (!outcome.isEmpty())
        lines << outcome;
    info(lines.join(u'\n'));
}

void schemaFailure(const TStoreSchema::TCheck& check)
{
    // Meant for a check that failed: with both texts empty, an empty error box would appear.
    if (check.readFailure.isEmpty())
        error(check.missing);
    else
        storeError(check.readFailure);
}

bool ask(const QString& text, const char* title)
{
    return show(title, text, QMessageBox::NoIcon, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

} // namespace TMsgBox
