/*
 * Runs the catalogue check twice: over the terminal's own sources with each language it offers,
 * where no gap may remain, and over a small fixture whose gaps are known. The second shows that
 * the first can fail, and with the right reason for each gap. In both, lupdate extracts the texts
 * afresh and the compiled catalogue is loaded from the program's resources.
 */
#include <QTemporaryDir>
#include <QTranslator>
#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/language_setting.h"
#include "support/qt_printers.h"
#include "translations/catalogue_check.h"

namespace {

const QString kFixture = QStringLiteral(DORIX_SOURCE_DIR "/tests/translations/fixture");

// Every text the code shows is in each catalogue compiled into the terminal, translated and
// finished: an unfinished translation is not compiled in, and the English would show instead.
TEST(Catalogues, TranslateEveryTextOfTheCode) {
    const QStringList languages = LanguageSetting::catalogueLanguages();
    // The order counts as well: the languages must match the comma-separated build setting item by
    // item.
    EXPECT_EQ(languages, QString(DORIX_LANGUAGES).split(QLatin1Char(',')));

    QTemporaryDir folder;
    const Extraction code =
        CatalogueCheck::extract({QStringLiteral("@" DORIX_LUPDATE_SOURCES_LIST)}, folder.path());
    ASSERT_TRUE(code.ran) << code.complaints.toStdString();
    // Any remark fails the test even after a successful exit, because a text lupdate could not
    // read would be absent from the list and go unchecked.
    EXPECT_EQ(code.complaints, QString());
    // With no texts, the loop below would find nothing missing and pass for every language.
    EXPECT_FALSE(code.texts.empty());

    for (const QString& language : languages) {
        SCOPED_TRACE(language.toStdString());
        QTranslator catalogue;
        // A catalogue that does not load ends the whole test here, so later languages are not
        // checked.
        ASSERT_TRUE(catalogue.load(QStringLiteral(":/i18n/dorix_%1.qm").arg(language)));
        const std::vector<CatalogueText> translators = CatalogueCheck::read(
            QStringLiteral(DORIX_SOURCE_DIR "/translations/dorix_%1.ts").arg(language));
        const QStringList missing =
            CatalogueCheck::untranslated(code.texts, catalogue, translators);
        EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString();
    }
}

// The same check over a small source and its catalogue, as a translator left it half done.
TEST(Catalogues, CheckNamesEveryTextLeftUntranslated) {
    QTemporaryDir folder;
    const Extraction code =
        CatalogueCheck::extract({kFixture + QStringLiteral("/fixture_texts.cpp")}, folder.path());
    ASSERT_TRUE(code.ran) << code.complaints.toStdString();
    EXPECT_EQ(code.complaints, QString());
    // Every way of marking a text is read; a QStringLiteral is not for translation.
    std::vector<std::pair<QString, QString>> found;
    for (const CatalogueText& text : code.texts) {
        found.emplace_back(text.context, text.source);
    }
    // Sorting frees the comparison from the order of extraction. Duplicates are kept, so a text
    // listed twice would fail it.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::pair<QString, QString>>{
                         {"Failure", "Checkout failed"},
                         {"Failure", "Network error: %1"},
                         {"Failure", "No internet connection."},
                         {"FixtureScreen", "%n item(s)"},
                         {"FixtureScreen", "Cash"},
                         {"FixtureScreen", "Change"},
                         {"FixtureScreen", "Checkout"},
                         {"FixtureScreen", "Hold sale"},
                         {"FixtureScreen", "Receipt"},
                         {"FixtureScreen", "Total"},
                     }));

    QTranslator catalogue;
    ASSERT_TRUE(catalogue.load(QStringLiteral(":/fixtures/fixture_texts_fr.qm")));
    const QStringList missing = CatalogueCheck::untranslated(
        code.texts, catalogue,
        CatalogueCheck::read(kFixture + QStringLiteral("/fixture_texts_fr.ts")));
    // Four of the ten texts are reported, one for each reason a .ts file can explain. The lines
    // follow the order of extraction, as this list is not sorted. The last raw string needs its
    // own delimiter because item(s)" contains the sequence that would end a plain one.
    EXPECT_EQ(missing,
              (QStringList{
                  R"(FixtureScreen "Change": unfinished)",
                  R"(FixtureScreen "Receipt": empty)",
                  R"(FixtureScreen "Cash": not in the .ts file: build update_translations)",
                  R"x(FixtureScreen "%n item(s)": a plural form is empty)x",
              }));
}

}  // namespace
