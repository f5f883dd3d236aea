// Every test's settings go to a folder of its own (~/.qttest) instead of the
// settings of the user who runs the tests: what a test remembers through
// QSettings, the library's windows included, neither reads nor changes them.
#include <QCoreApplication>
#include <QStandardPaths>

namespace {

void keepSettingsApart()
{
    QStandardPaths::setTestModeEnabled(true);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(keepSettingsApart)
