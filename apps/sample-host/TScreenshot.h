// Rendering the sample host's windows to PNG files, for machines without a display.
#pragma once

#include <QString>

class QWidget;

namespace TScreenshot {

// Renders window as it stands and writes it to file. False when writing failed.
bool save(QWidget* window, const QString& file);

// Renders the next modal dialog to file as soon as it is shown, then closes it.
void captureNextModal(const QString& file);

} // namespace TScreenshot
