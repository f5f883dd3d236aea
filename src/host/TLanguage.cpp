#include "TLanguage.h"

#include "store/TSettingsFile.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <memory>

namespace {

// Where the build puts the translations, as resources of the library.
const QString TranslationFolder = QStringLiteral(":/vellmark/i18n");
const QString TranslationName = QStringLiteral("vellmark");

// Owned by the application, like the data module, and deleted with it when
// the application goes first.
QPointer<QTranslator> installed;

// The language of the setting or the system locale, and no other: the
// system's list of user languages could otherwise pass over a Chinese first
// choice to an English second one.
QLocale chosenLanguage(const QString& iniFileName)
{
    const QString setting =
        TSettingsFile::section(iniFileName, QStringLiteral("Interface")).value(QStringLiteral("language"));
    const QLocale locale = setting.isEmpty() ? QLocale::system() : QLocale(setting);
    return QLocale(locale.language(), locale.territory());
}

} // namespace

namespace TLanguage {

void choose(const QString& iniFileName)
{
    // The source texts are Chinese: a locale without a translation shows them.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(chosenLanguage(iniFileName), TranslationName, QStringLiteral("_"), TranslationFolder)) {
        release();
        return;
    }
    // Installing again would tell every window of the host that the language changed.
    if (installed && installed->filePath() == translator->filePath())
        return;
    release();
    translator->setParent(QCoreApplication::instance());
    installed = translator.release();
    QCoreApplication::installTranslator(installed);
}

void release()
{
    // A translator removes itself from the application as it goes.
    delete installed.data();
}

} // namespace TLanguage
