/*
 * Builds the same windows and grids for a given count on each run, with nothing random in them.
 * benchControls() lays the controls out in memory; storeForm() writes such a list to a store, with
 * the panel height from designHeight(), and bandCornerFor() works out a point from the same layout
 * constants. storeGrid() stands apart and makes its column rows directly from the count.
 */
#include "TBenchFixtures.h"

#include "TTestStore.h"

#include <QVariantMap>

namespace {

// benchControls() and bandCornerFor() both rest on these. The controls are 80 by 24, so the pitch
// leaves 5 between columns and the line height 6 between lines.
constexpr int PerLine = 10;
constexpr int Pitch = 85;
constexpr int LineHeight = 30;
constexpr int Margin = 5;

} // namespace

// Built on the first call and shared from then on, so the reference stays valid. benchControls()
// picks from the list by index.
const QList<QString>& surrogateClasses()
{
    static const QList<QString> classes{
        QStringLiteral("TLabel"),        QStringLiteral("TRadioButton"),    QStringLiteral("TEdit"),
        QStringLiteral("TCheckBox"),     QStringLiteral("TComboBox"),       QStringLiteral("TButton"),
        QStringLiteral("TDateTimePicker"), QStringLiteral("TcxTextEdit"),   QStringLiteral("TcxMemo"),
        QStringLiteral("TcxDateEdit"),   QStringLiteral("TcxButtonEdit"),   QStringLiteral("TcxCurrencyEdit"),
        QStringLiteral("TcxComboBox"),   QStringLiteral("TcxMRUEdit"),      QStringLiteral("TcxCheckBox"),
        QStringLiteral("TcxSpinEdit"),   QStringLiteral("TRadioGroup"),     QStringLiteral("TcxGroupBox"),
        QStringLiteral("TcxImage"),      QStringLiteral("TImage"),          QStringLiteral("TFlatSpeedButton")};
    return classes;
}

QList<TBenchControl> benchControls(int count, TFormShape shape)
{
    QList<TBenchControl> controls;
    controls.reserve(count);
    for (int i = 0; i < count; ++i) {
        TBenchControl control;
        control.name = QStringLiteral("ctl%1").arg(i);
        control.bounds = QRect(Margin + i % PerLine * Pitch, Margin + i / PerLine * LineHeight, 80, 24);
        if (shape == TFormShape::MixedHalfHidden) {
            control.controlClass = surrogateClasses().at(i % surrogateClasses().size());
            // The list has 21 classes, an odd number, so a class changes between shown and hidden
            // from one pass to the next: TLabel is visible as control 0 and hidden as control 21.
            // An even number would tie each class to one state.
            control.visible = i % 2 == 0;
            control.caption = QStringLiteral("字段%1").arg(i);
        } else {
            control.controlClass = QStringLiteral("TEdit");
        }
        controls << control;
    }
    return controls;
}

// Hidden controls do not count. With 20 visible ones the second line starts at 35 and its last
// pixel row is 58, which gives 68; without a visible control the result is 10.
int designHeight(const QList<TBenchControl>& controls)
{
    int bottom = 0;
    for (const TBenchControl& control : controls)
        if (control.visible)
            bottom = std::max(bottom, control.bounds.bottom());
    return bottom + 2 * Margin;
}

QPoint bandCornerFor(int count)
{
    // Rounds up to whole lines, so 25 controls make 3 lines and the point (855, 91). That is right
    // of the last column, which ends before 850, and between the third line's last row, 88, and
    // the fourth line's top, 95.
    const int lines = (count + PerLine - 1) / PerLine;
    return {PerLine * Pitch + Margin, lines * LineHeight + 1};
}

void storeForm(TTestStore& store, const QString& designCode, const QList<TBenchControl>& controls)
{
    // One transaction for all rows; otherwise each insert would be committed by itself, which is
    // slow for large forms.
    store.exec(QStringLiteral("BEGIN"));
    store.insert(QStringLiteral("SD_FormControl_Design"),
                 {{QStringLiteral("designCode"), designCode}, {QStringLiteral("ParentHeight"), designHeight(controls)}});
    for (const TBenchControl& control : controls)
        store.addControl({{QStringLiteral("designCode"), designCode},
                          {QStringLiteral("controlName"), control.name},
                          {QStringLiteral("controlClass"), control.controlClass},
                          {QStringLiteral("controlLeft"), control.bounds.x()},
                          {QStringLiteral("controlTop"), control.bounds.y()},
                          {QStringLiteral("controlWidth"), control.bounds.width()},
                          {QStringLiteral("controlHeight"), control.bounds.height()},
                          {QStringLiteral("Visible"), control.visible ? 1 : 0},
                          {QStringLiteral("Caption"), control.caption},
                          {QStringLiteral("zdCaption"), control.caption}});
    store.exec(QStringLiteral("COMMIT"));
}

void storeGrid(TTestStore& store, const QString& designCode, int count)
{
    store.exec(QStringLiteral("BEGIN"));
    store.insert(QStringLiteral("SD_FormGrid_Main"),
                 {{QStringLiteral("designCode"), designCode}, {QStringLiteral("gridName"), designCode}});
    for (int i = 0; i < count; ++i) {
        // Columns 4, 9, 14 and so on are the unused ones, with valid 0 and addFlag 1. A count of
        // 10 gives 8 used and 2 added.
        const bool used = i % 5 != 4;
        store.insert(QStringLiteral("SD_FormGrid_Design"),
                     {{QStringLiteral("designCode"), designCode},
                      {QStringLiteral("ColumnName"), QStringLiteral("col%1").arg(i)},
                      {QStringLiteral("fieldName"), QStringLiteral("field%1").arg(i)},
                      {QStringLiteral("caption"), QStringLiteral("列%1").arg(i)},
                      {QStringLiteral("width"), 80},
                      {QStringLiteral("Visible"), 1},
                      {QStringLiteral("valid"), used ? 1 : 0},
                      {QStringLiteral("addFlag"), used ? 0 : 1},
                      {QStringLiteral("ColumnOrder"), i}});
    }
    store.exec(QStringLiteral("COMMIT"));
}
