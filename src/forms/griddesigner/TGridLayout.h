// The arrangement of a list view kept in a layout file beside the host
// executable: "Layout/<group>/<name>.dbg", an INI file per view.
#pragma once

#include <QString>

class TFieldGridView;

// The layout file of layoutName (trimmed) in group.
QString GridLayoutFileName(const QString& layoutName, const QString& group);

// Puts the stored arrangement back onto view; a missing file leaves the view
// as it is. Returns an empty text, or why the file could not be used.
[[nodiscard]] QString RestoreGridLayout(const QString& layoutName, TFieldGridView* view, const QString& group);

// Stores the arrangement of view, replacing the whole file and creating its
// folder. A name that would leave the group's folder writes nothing. Returns
// an empty text, or why nothing could be stored.
[[nodiscard]] QString SaveGridLayout(const QString& layoutName, TFieldGridView* view, const QString& group);
