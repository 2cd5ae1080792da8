// The bundled fonts on a till whose system has none: its own program, since fontconfig reads
// its configuration once, when Qt first asks it for fonts.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

#include "support/qt_printers.h"
#include "widgets/theme.h"

namespace {

TEST(BundledFontsTest, DrawTheScreensWhereTheSystemHasNoFonts) {
    ASSERT_FALSE(QFontDatabase::families().contains(QStringLiteral("Inter")))
        << "the system's fonts were not kept out";

    ASSERT_TRUE(AppTheme::loadFonts());

    const QFont text = AppTheme::lightTheme().font;
    for (const QFont::Weight weight :
         {QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold}) {
        const QFontInfo drawn(sizedFont(text, 16, weight));
        EXPECT_EQ(drawn.family(), "Inter") << weight;
        EXPECT_EQ(drawn.weight(), weight);
        EXPECT_FALSE(drawn.italic());
    }
    EXPECT_EQ(QFontInfo(iconFont(24)).family(), "Material Icons");

    // Loaded again (each test fixture loads them): nothing is added twice.
    const QStringList styles = QFontDatabase::styles(QStringLiteral("Inter"));
    EXPECT_TRUE(AppTheme::loadFonts());
    EXPECT_EQ(QFontDatabase::styles(QStringLiteral("Inter")), styles);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("FONTCONFIG_FILE", DORIX_NO_SYSTEM_FONTS_CONF);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
