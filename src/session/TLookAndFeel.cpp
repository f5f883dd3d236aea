#include "TLookAndFeel.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

namespace {

// Simplified Chinese faces in order of preference; the first installed one is used.
const char* const ChineseFaces[] = {
    "WenQuanYi Micro Hei", "WenQuanYi Zen Hei", "Noto Sans CJK SC",
    "Noto Serif CJK SC",   "AR PL UMing CN",    "Droid Sans Fallback",
};

const char* const GridStyle = R"(
QTableView {
    gridline-color: #c5d3e6;
    selection-background-color: #fbe29a;
    selection-color: #000000;
    alternate-background-color: #f4f8fd;
}
QHeaderView::section {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f8fd, stop:1 #d5e2f2);
    border: 0px;
    border-right: 1px solid #9eb6ce;
    border-bottom: 1px solid #9eb6ce;
    padding: 3px;
}
QToolBar { background: #eef3fa; border-bottom: 1px solid #9eb6ce; spacing: 2px; }
QToolButton { padding: 2px 4px; }
QToolButton:hover { background: #fde9a8; border: 1px solid #e5c365; }
)";

} // namespace

namespace TLookAndFeel {

void registerFontFamilies()
{
    // Qt keeps these names for the life of the process, past an unload of
    // this library: built at run time, they never point into its constant
    // data (which a later load's lookup would read after the unload).
    QStringList faces;
    for (const char* face : ChineseFaces)
        faces << QString::fromUtf8(face);
    for (const char* family : {"宋体", "SimSun", "微软雅黑", "Microsoft YaHei"})
        QFont::insertSubstitutions(QString::fromUtf8(family), faces);
}

void apply(QWidget* window)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Button, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xf4, 0xf8, 0xfd));
    palette.setColor(QPalette::Highlight, QColor(0x31, 0x6a, 0xc5));
    window->setPalette(palette);
    window->setStyleSheet(QString::fromLatin1(GridStyle));
}

} // namespace TLookAndFeel
