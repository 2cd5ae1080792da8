/*
 * Checks how the terminal's language is chosen and which translation files are then installed. A
 * choice is "en", "fr" or "system": the command line overrides the config file, the stored
 * preference comes after both, and English is the last resort. "system" is kept as a word until
 * resolve turns it into a language for a given locale. The last tests install catalogues and read
 * two probe texts, one of the terminal's and one of Qt's. Translators act on the whole
 * application, so each LanguageSetup has to be gone before another test expects English.
 */
#include "platform/language_setup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/config.h"
#include "platform/language_setting.h"
#include "platform/preference_keys.h"
#include "platform/preferences_store.h"
#include "support/log_capture.h"
#include "support/qt_printers.h"
#include "utils/failure.h"

namespace {

// The folder where the Qt in use keeps its own .qm files; one test hands LanguageSetup a temporary
// folder instead.
const QString kQtCatalogues = QLibraryInfo::path(QLibraryInfo::TranslationsPath);

// A text of the terminal's own and one of Qt's, as the cashier reads them now.
QString ourText() {
    // The lookup happens at each call and gives back the source text when no installed translator
    // knows it. That is why English is what the tests read with nothing installed.
    return QCoreApplication::translate("PasswordField", "Show password");
}
QString qtText() {
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

// Gives a marker text when the arguments are accepted, so a comparison with the expected message
// fails and shows what happened.
QString refusal(const QStringList& arguments) {
    try {
        Config::load(arguments);
    } catch (const Failure& failure) {
        return failure.message();
    }
    return QStringLiteral("(accepted)");
}

TEST(LanguageSetting, TakesEnglishTheCompiledCataloguesAndTheSystem) {
    EXPECT_EQ(LanguageSetting::catalogueLanguages(), QStringList{"fr"});
    EXPECT_EQ(LanguageSetting::choices(), (QStringList{"en", "fr", "system"}));
    EXPECT_EQ(LanguageSetting::parse("fr", "config.json"), "fr");
    // Matching is exact: capitals, a region suffix, a leading space and the empty string are all
    // refused. "de" is a proper language code, but there is no catalogue for it.
    for (const char* wrong : {"FR", "de", "", "french", "fr_FR", " en"}) {
        try {
            LanguageSetting::parse(QString::fromUtf8(wrong), "/etc/dorix.json");
            ADD_FAILURE() << "accepted \"" << wrong << '"';
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.message(),
                      QStringLiteral("/etc/dorix.json: language must be \"en\", \"fr\" or "
                                     "\"system\", got \"%1\"")
                          .arg(QString::fromUtf8(wrong)));
        }
    }
}

TEST(LanguageSetting, ConfigFileThenCommandLine) {
    // With nothing configured the language stays empty instead of becoming "en";
    // LanguageSetup::chosen needs that to go on to the stored preference.
    EXPECT_EQ(Config::load({"ovanta-dorix"}).language, std::nullopt);

    QTemporaryDir dir;
    const QString path = dir.filePath("config.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"language": "fr"})");
    // Closing writes out the buffered bytes. Config::load is given only the path, so without this
    // it could find an empty file.
    file.close();
    EXPECT_EQ(Config::load({"ovanta-dorix", "--config", path}).language, QString("fr"));
    // The file says "fr" and the option wins. The result is still the word "system", not a
    // language.
    EXPECT_EQ(Config::load({"ovanta-dorix", "--config", path, "--language", "system"}).language,
              QString("system"));

    const QString wrongFile = dir.filePath("wrong.json");
    QFile wrong(wrongFile);
    ASSERT_TRUE(wrong.open(QIODevice::WriteOnly));
    wrong.write(R"({"language": "wo"})");
    wrong.close();
    // The message begins with where the wrong value came from: the file's path here, the option's
    // name below.
    EXPECT_EQ(refusal({"ovanta-dorix", "--config", wrongFile}),
              wrongFile + R"(: language must be "en", "fr" or "system", got "wo")");
    EXPECT_EQ(refusal({"ovanta-dorix", "--language", "english"}),
              R"(--language: language must be "en", "fr" or "system", got "english")");

    // Uses the same path again, emptied first. A value of the wrong type gets a message of its
    // own, not the list of choices.
    QFile notText(wrongFile);
    ASSERT_TRUE(notText.open(QIODevice::WriteOnly | QIODevice::Truncate));
    notText.write(R"({"language": 2})");
    notText.close();
    EXPECT_EQ(refusal({"ovanta-dorix", "--config", wrongFile}),
              wrongFile + R"(: "language" must be a string)");
}

TEST(LanguageSetting, SystemGoesToTheFirstLanguageOfTheSystemThatTheTerminalSpeaks) {
    struct Case {
        const char* choice;
        QLocale system;
        const char* language;
    };
    // The territory does not matter, so Senegal and Cameroon both give French. German, Wolof and
    // the C locale fall back to English. The last two rows show that an explicit choice ignores
    // the system's locale.
    const std::vector<Case> cases = {
        {"system", QLocale("fr_SN"), "fr"}, {"system", QLocale("fr_CM"), "fr"},
        {"system", QLocale("en_NG"), "en"}, {"system", QLocale("de_DE"), "en"},
        {"system", QLocale("wo_SN"), "en"}, {"system", QLocale::c(), "en"},
        {"en", QLocale("fr_SN"), "en"},     {"fr", QLocale("en_US"), "fr"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(LanguageSetting::resolve(test.choice, test.system), test.language)
            << test.choice << " on " << test.system.name().toStdString();
    }
}

class LanguageSetupTest : public ::testing::Test {
protected:
    // Made on first use and then kept, so a value set through one call is seen by the next.
    PreferencesStore& preferences() {
        if (!m_preferences) {
            m_preferences.emplace(m_dir.filePath("preferences.json"));
        }
        return *m_preferences;
    }

    // Declared before the store, so it is destroyed after it and the folder outlives the store
    // that uses it.
    QTemporaryDir m_dir;
    std::optional<PreferencesStore> m_preferences;
};

TEST_F(LanguageSetupTest, ConfigDecidesThenTheStoredChoiceThenEnglish) {
    EXPECT_EQ(LanguageSetup::chosen(std::nullopt, preferences()), "en");
    preferences().setString(PreferenceKeys::language, "system");
    EXPECT_EQ(LanguageSetup::chosen(std::nullopt, preferences()), "system");
    // The stored choice is still "system" at this point, so these two lines show the config
    // winning over it.
    EXPECT_EQ(LanguageSetup::chosen(QString("en"), preferences()), "en");
    EXPECT_EQ(LanguageSetup::chosen(QString("fr"), preferences()), "fr");

    // A hand-edited file may hold anything.
    preferences().setString(PreferenceKeys::language, "klingon");
    // Has to exist before the call below, whose single log line it catches. An unknown stored word
    // leads to English and a log line, where the same word in the config file is refused.
    const LogCapture log("dorix.start");
    EXPECT_EQ(LanguageSetup::chosen(std::nullopt, preferences()), "en");
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().front().contains("\"klingon\"")) << log.lines().front().toStdString();
}

TEST_F(LanguageSetupTest, FrenchInstallsOursAndQtsForAsLongAsItLives) {
    ASSERT_TRUE(QFile::exists(kQtCatalogues + "/qtbase_fr.qm"))
        << "the package qt6-translations-l10n is missing";
    {
        // The inner block ends the setup's life before the texts are read again; its destruction
        // must take both translators out.
        LanguageSetup setup(kQtCatalogues);
        setup.install("fr");
        // The terminal's catalogue comes from the resources built into the program (":/"), Qt's
        // from the folder given.
        EXPECT_EQ(
            setup.installedFiles(),
            (QStringList{":/i18n/dorix_fr.qm", QDir(kQtCatalogues).filePath("qtbase_fr.qm")}));
        EXPECT_EQ(ourText(), "Afficher le mot de passe");
        EXPECT_EQ(qtText(), "Annuler");
    }
    EXPECT_EQ(ourText(), "Show password");
    EXPECT_EQ(qtText(), "Cancel");
}

TEST_F(LanguageSetupTest, EnglishInstallsNothing) {
    LanguageSetup setup(kQtCatalogues);
    // The source texts are English already, so there is no file to load.
    setup.install("en");
    EXPECT_TRUE(setup.installedFiles().isEmpty());
    EXPECT_EQ(ourText(), "Show password");
    EXPECT_EQ(qtText(), "Cancel");
}

TEST_F(LanguageSetupTest, WithoutQtsCatalogueOnlyQtsTextsStayEnglish) {
    // Qt's folder with only the catalogue that QTranslator would fall back to if asked loosely.
    ASSERT_TRUE(QFile::copy(kQtCatalogues + "/qtbase_fr.qm", m_dir.filePath("qtbase.qm")));
    const LogCapture log("dorix.start");
    LanguageSetup setup(m_dir.path());
    setup.install("fr");
    EXPECT_EQ(setup.installedFiles(), QStringList{":/i18n/dorix_fr.qm"});
    EXPECT_EQ(ourText(), "Afficher le mot de passe");
    // "Annuler" here would mean that the copied qtbase.qm had been taken in place of the missing
    // qtbase_fr.qm.
    EXPECT_EQ(qtText(), "Cancel");
    EXPECT_TRUE(log.lines().join('\n').contains("qt6-translations-l10n"))
        << log.lines().join('\n').toStdString();
}

}  // namespace
