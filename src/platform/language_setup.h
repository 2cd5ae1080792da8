#pragma once

#include <QLibraryInfo>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <optional>

class PreferencesStore;

// The catalogues of the language the terminal starts in, installed into the application for as
// long as this lives: the terminal's own and Qt's (the print dialog, the standard buttons).
// English installs none: the code's texts are the English ones.
class LanguageSetup {
public:
    // qtCatalogues: the folder of Qt's own catalogues (qtbase_fr.qm, ...).
    explicit LanguageSetup(
        QString qtCatalogues = QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    LanguageSetup(const LanguageSetup&) = delete;
    LanguageSetup& operator=(const LanguageSetup&) = delete;

    // The choice the start goes by: the config file's or the command line's when either sets
    // one (the IT person's word for this terminal), else the one stored from Settings, else
    // English. A stored value that is not a choice is told on the console and counts as none.
    static QString chosen(const std::optional<QString>& configured,
                          const PreferencesStore& preferences);

    // Installs the catalogues of a resolved language ("en" or a catalogue language), once,
    // before any window is built. A catalogue that cannot be loaded is told on the console and
    // its texts stay English.
    void install(const QString& language);

    // The catalogue files installed, the terminal's first.
    QStringList installedFiles() const;

private:
    bool load(QTranslator& translator, const QString& name, const QString& folder);

    QString m_qtCatalogues;
    QTranslator m_ours;
    QTranslator m_qt;
    QStringList m_installed;
};
