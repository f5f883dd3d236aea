/*
 * Shows the library's message boxes through one modal helper, which picks the owner window, sets
 * the button texts and returns the button chosen. The public calls differ in title, icon and
 * buttons; storeError also logs the reason before it shows a fixed text.
 */
#include "TMsgBox.h"

#include "store/TStoreLog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace {

QMessageBox::StandardButton show(const QString& title, const QString& text, QMessageBox::Icon icon,
                                 QMessageBox::StandardButtons buttons)
{
    // An open modal dialog is preferred as owner, so that the box appears above it; with no active
    // window the box has no owner.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    QMessageBox box(icon, title, text, buttons, owner);
    box.setObjectName(QStringLiteral("TMsgBox"));
    if (QAbstractButton* ok = box.button(QMessageBox::Ok))
        ok->setText(QStringLiteral("确定"));
    if (QAbstractButton* cancel = box.button(QMessageBox::Cancel)) {
        cancel->setText(QStringLiteral("取消"));
        // Escape counts as Cancel, which makes ask return false.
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

void storeError(const QString& reason)
{
    qCInfo(lcStore).noquote() << reason;
    error(QStringLiteral("数据库操作失败！"));
}

bool ask(const QString& text, const QString& title)
{
    return show(title, text, QMessageBox::NoIcon, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

} // namespace TMsgBox
