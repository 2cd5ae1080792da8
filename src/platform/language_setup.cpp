/*
 * Picks the language choice for the start and loads the translation catalogues for it. The choice
 * may still be "system", so it has to be resolved before it is installed. The terminal's own
 * catalogue and Qt's are loaded independently: when one fails, the other is still installed. The
 * translators are members because the application keeps using them after the install call returns.
 */
#include "platform/language_setup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <utility>

#include "platform/language_setting.h"
#include "platform/preference_keys.h"
#include "platform/preferences_store.h"
#include "utils/log_categories.h"

LanguageSetup::LanguageSetup(QString qtCatalogues) : m_qtCatalogues(std::move(qtCatalogues)) {}

QString LanguageSetup::chosen(const std::optional<QString>& configured,
                              const PreferencesStore& preferences) {
    // Returned without the check against the choices that a stored value gets below.
    if (configured) {
        return *configured;
    }
    const std::optional<QString> stored =
        preferences.getString(QString::fromLatin1(PreferenceKeys::language));
    if (!stored) {
        return LanguageSetting::english();
    }
    // A stored code can name a catalogue that this build does not contain; it falls back to
    // English rather than stopping the start.
    if (!LanguageSetting::choices().contains(*stored)) {
        qCWarning(startLog).noquote().nospace()
            << "The language stored from Settings (\"" << *stored
            << "\") is not one this terminal speaks; starting in English";
        return LanguageSetting::english();
    }
    return *stored;
}

// Expects a resolved language: "system" would be looked up as dorix_system.qm and fail with a
// warning.
void LanguageSetup::install(const QString& language) {
    if (language == LanguageSetting::english()) {
        return;
    }
    if (load(m_ours, QStringLiteral("dorix_") + language, QStringLiteral(":/i18n"))) {
        QCoreApplication::installTranslator(&m_ours);
    }
    // Qt asks the translator installed last first, so Qt's own catalogue is consulted before the
    // terminal's.
    if (load(m_qt, QStringLiteral("qtbase_") + language, m_qtCatalogues)) {
        QCoreApplication::installTranslator(&m_qt);
    } else {
        qCWarning(startLog).noquote()
            << "Qt's own texts (the print dialog, the standard buttons) stay English: install "
               "the package qt6-translations-l10n";
    }
    if (!m_installed.isEmpty()) {
        qCInfo(startLog).noquote()
            << "Texts in" << language << "from" << m_installed.join(QStringLiteral(", "));
    }
}

QStringList LanguageSetup::installedFiles() const {
    return m_installed;
}

bool LanguageSetup::load(QTranslator& translator, const QString& name, const QString& folder) {
    // That file and no other: given a name it cannot find, QTranslator tries shorter ones
    // ("qtbase.qm" for "qtbase_fr").
    const QString path = QDir(folder).filePath(name + QStringLiteral(".qm"));
    // The file test comes first so that QTranslator's search for shorter names never starts; load
    // then gets a path known to exist.
    if (!QFileInfo(path).isFile() || !translator.load(path)) {
        qCWarning(startLog).noquote().nospace() << "Cannot load the catalogue " << path;
        return false;
    }
    m_installed.append(translator.filePath());
    return true;
}
