/*
 * Saves a grid view's layout state to an INI file below the program's folder and reads it back.
 * Both directions check the names before touching the disk and return an empty string or a message
 * describing the failure. Restoring also returns an empty string when there is nothing to restore.
 */
#include "TGridLayout.h"

#include "TFieldGridView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString StateKey = QStringLiteral("HeaderState");

// A name stays one file inside its folder: no separators, no way up.
bool isPlainName(const QString& name)
{
    // The test for two dots matches anywhere, so "a..b" is refused too.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QStringLiteral(".."))
           && !name.contains(QChar(u'\0'));
}

} // namespace

QString GridLayoutFileName(const QString& layoutName, const QString& group)
{
    // Group "A" and layout " B " give Layout/A/B.dbg beside the program.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Layout/") + group + u'/' + layoutName.trimmed()
           + QStringLiteral(".dbg");
}

QString RestoreGridLayout(const QString& layoutName, TFieldGridView* view, const QString& group)
{
    // A bad name counts as no saved layout here, while saving reports it.
    if (!isPlainName(layoutName.trimmed()) || !isPlainName(group))
        return {};
    const QString fileName = GridLayoutFileName(layoutName, group);
    if (!QFileInfo::exists(fileName))
        return {};
    QSettings file(fileName, QSettings::IniFormat);
    if (file.status() != QSettings::NoError)
        return QStringLiteral("无法读取表格格式文件：%1").arg(QDir::toNativeSeparators(fileName));
    // The key holds the view's object name, so that name must be the same at saving and restoring.
    const QString state = file.value(view->objectName() + u'/' + StateKey).toString();
    if (state.isEmpty())
        return {};
    if (!view->restoreLayoutState(QByteArray::fromBase64(state.toLatin1())))
        return QStringLiteral("表格格式文件内容无效：%1").arg(QDir::toNativeSeparators(fileName));
    return {};
}

QString SaveGridLayout(const QString& layoutName, TFieldGridView* view, const QString& group)
{
    const QString name = layoutName.trimmed();
    if (!isPlainName(name) || !isPlainName(group))
        return QStringLiteral("表格格式名称无效：%1").arg(name);
    const QString fileName = GridLayoutFileName(name, group);
    const QString folder = QFileInfo(fileName).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("无法创建文件夹：%1").arg(QDir::toNativeSeparators(folder));

    QSettings file(fileName, QSettings::IniFormat);
    // Drops whatever the file held, so it ends up with this one view's state.
    file.clear();
    file.setValue(view->objectName() + u'/' + StateKey, QString::fromLatin1(view->layoutState().toBase64()));
    // Writes now; otherwise QSettings would write later and the status below could not show a
    // failed write.
    file.sync();
    if (file.status() != QSettings::NoError || !QFileInfo::exists(fileName))
        return QStringLiteral("无法写入表格格式文件：%1").arg(QDir::toNativeSeparators(fileName));
    return {};
}
