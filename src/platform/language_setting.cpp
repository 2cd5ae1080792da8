/*
 * Works out which languages the till can speak and checks or resolves a language choice against
 * them. The list comes from the names of the catalogue files compiled into the resources and is
 * read again on each call, so adding a catalogue extends the accepted values, the error message
 * and the system match together.
 */
#include "platform/language_setting.h"

#include <QDir>

#include "utils/failure.h"

namespace LanguageSetting {

namespace {

const QString kCatalogueFolder = QStringLiteral(":/i18n");
const QString kCataloguePrefix = QStringLiteral("dorix_");
const QString kCatalogueSuffix = QStringLiteral(".qm");

}  // namespace

QString english() {
    return QStringLiteral("en");
}

QString followSystem() {
    return QStringLiteral("system");
}

QStringList catalogueLanguages() {
    QStringList languages;
    const QStringList files =
        QDir(kCatalogueFolder)
            .entryList({kCataloguePrefix + QLatin1Char('*') + kCatalogueSuffix}, QDir::Files,
                       QDir::Name);
    for (const QString& file : files) {
        // For "dorix_fr.qm", 11 characters less a prefix of 6 and a suffix of 3 leaves 2 from
        // position 6: "fr".
        const QString code =
            file.mid(kCataloguePrefix.size(),
                     file.size() - kCataloguePrefix.size() - kCatalogueSuffix.size());
        // English is put first by choices() itself, so a catalogue for it must not list it twice.
        if (code != english()) {
            languages.append(code);
        }
    }
    return languages;
}

QStringList choices() {
    QStringList values{english()};
    values.append(catalogueLanguages());
    values.append(followSystem());
    return values;
}

QString parse(const QString& text, const QString& source) {
    const QStringList values = choices();
    // The match is exact: "FR" is refused where "fr" is a choice.
    if (values.contains(text)) {
        return text;
    }
    QStringList quoted;
    for (const QString& value : values) {
        quoted.append(QLatin1Char('"') + value + QLatin1Char('"'));
    }
    // The list holds at least "en" and "system", so there is a last value to take. With a French
    // catalogue the message reads "en", "fr" or "system".
    const QString last = quoted.takeLast();
    throw Failure(source + QStringLiteral(": language must be ") +
                  quoted.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last +
                  QStringLiteral(", got \"") + text + QLatin1Char('"'));
}

QString resolve(const QString& choice, const QLocale& systemLocale) {
    if (choice != followSystem()) {
        return choice;
    }
    const QStringList spoken = catalogueLanguages();
    // The system's languages come in order of preference and are cut to the language alone, so
    // "fr-CA" matches "fr". English counts although it has no catalogue: a system listing English
    // before French stays English.
    for (const QString& name : systemLocale.uiLanguages()) {
        const QString code = QLocale::languageToCode(QLocale(name).language());
        if (code == english() || spoken.contains(code)) {
            return code;
        }
    }
    return english();
}

}  // namespace LanguageSetting
