// The windows and grids every benchmark works on: the control rows of a
// designed window, laid out ten to a line, and the column rows of a grid,
// written into a store and kept as a list for the peer's .ui file.
#pragma once

#include <QList>
#include <QRect>
#include <QString>

class TTestStore;

struct TBenchControl
{
    QString name;
    QString controlClass;
    QString caption;
    QRect bounds;
    bool visible = true;
};

enum class TFormShape {
    Edits,          // single-line edits, all visible
    MixedHalfHidden // every control class in turn, every other one hidden
};

QList<TBenchControl> benchControls(int count, TFormShape shape);
// The design panel's height that holds every control.
int designHeight(const QList<TBenchControl>& controls);
// The header row and the control rows of designCode.
void storeForm(TTestStore& store, const QString& designCode, const QList<TBenchControl>& controls);
// The controls on the first lines, which a rubber band from the panel's
// corner to this point catches.
QPoint bandCornerFor(int count);

// The main row and count column rows of designCode: four in five used, the
// fifth an added field not used yet.
void storeGrid(TTestStore& store, const QString& designCode, int count);

// The control classes a surrogate is built for, as a host writes them.
const QList<QString>& surrogateClasses();
