#include "TGridLayout.h"

#include "forms/views/TFieldGridView.h"
#include "TGridLayoutText.h"
#include "store/TRegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The translation context of the reasons these functions return.
struct TGridLayout
{
    Q_DECLARE_TR_FUNCTIONS(TGridLayout)
};

// A name stays one file inside its folder: no separators, and neither the
// folder itself nor its parent. Dots elsewhere ("订单查询...") are plain text.
bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != u'.' && name != QStringLiteral("..") && !name.contains(u'/')
           && !name.contains(u'\\') && !name.contains(QChar(u'\0'));
}

} // namespace

QString GridLayoutFileName(const QString& layoutName, const QString& group)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Layout/") + group + u'/' + layoutName.trimmed()
           + QStringLiteral(".dbg");
}

QString RestoreGridLayout(const QString& layoutName, TFieldGridView* view, const QString& group)
{
    if (!isPlainName(layoutName.trimmed()) || !isPlainName(group))
        return {};
    const QString fileName = GridLayoutFileName(layoutName, group);
    // The file is outside input: only a regular file of a layout's size is
    // read, and every value is checked before the view sees it; whatever fails
    // leaves the view as designed.
    const TRegularFileRead file = ReadRegularFile(fileName, MaxLayoutFileSize);
    const QString shownName = QDir::toNativeSeparators(fileName);
    switch (file.status) {
    case TRegularFileRead::TStatus::Read: break;
    case TRegularFileRead::TStatus::Missing: return {};
    case TRegularFileRead::TStatus::NotRegular:
        return TGridLayout::tr("表格格式文件不是普通文件，未读取：%1").arg(shownName);
    case TRegularFileRead::TStatus::TooLarge:
        return TGridLayout::tr("表格格式文件过大，未读取：%1").arg(shownName);
    case TRegularFileRead::TStatus::Unreadable:
        return TGridLayout::tr("无法读取表格格式文件：%1").arg(shownName);
    }
    const TGridLayoutRead read = ReadGridLayout(file.bytes, view->objectName(), int(view->viewColumns().size()));
    if (read.status == TGridLayoutRead::TStatus::Absent)
        return {};
    if (read.status == TGridLayoutRead::TStatus::Damaged || !view->restoreLayoutState(read.layout))
        return TGridLayout::tr("表格格式文件内容无效：%1").arg(shownName);
    return {};
}

QString SaveGridLayout(const QString& layoutName, TFieldGridView* view, const QString& group)
{
    const QString name = layoutName.trimmed();
    if (!isPlainName(name) || !isPlainName(group))
        return TGridLayout::tr("表格格式名称无效：%1").arg(name);
    const QString fileName = GridLayoutFileName(name, group);
    const QString folder = QFileInfo(fileName).absolutePath();
    if (!QDir().mkpath(folder))
        return TGridLayout::tr("无法创建文件夹：%1").arg(QDir::toNativeSeparators(folder));

    // Written beside and then renamed over the old file, so that an interrupted
    // save leaves the earlier layout rather than half of the new one.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(WriteGridLayout(view->objectName(), view->layoutState())) < 0
        || !file.commit())
        return TGridLayout::tr("无法写入表格格式文件：%1").arg(QDir::toNativeSeparators(fileName));
    return {};
}
