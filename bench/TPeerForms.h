// The peer: what a Qt developer would pick to build a form from a stored
// description, QUiLoader over a .ui file of the same widgets in the same
// two-panel shape (the grid lists: the same two views, filled as the floor
// fills them).
#pragma once

#include "TBenchFixtures.h"

#include <QList>
#include <QString>

class QUiLoader;
class QWidget;

// Writes the designer window of these controls as a .ui file.
void writeDesignUi(const QString& fileName, const QList<TBenchControl>& controls);
// Writes a dialog with the grid designer's two list views, Tv1 and Tv2.
void writeGridUi(const QString& fileName);

QWidget* loadUi(QUiLoader& loader, const QString& fileName);
