/*
 * Checks how the weight text and unit name sent by a scale become whole grams, and that a text
 * which is not a clean number gives nullopt and not a guess.
 */
#include "devices/scale_weight.h"

#include <gtest/gtest.h>

namespace {

using Unit = ScaleSetting::Unit;

// Halves round away from zero on both sides: 1.0005 kg is 1000.5 g and gives 1001, -12.5 g gives
// -13. Nine significant digits pass and ten are refused, however many zeros lead. A blank may
// follow the sign but not stand between digits.
TEST(ScaleWeight, TextsInTheirUnitBecomeWholeGrams) {
    struct Case {
        const char* text;
        Unit unit;
        std::optional<std::int64_t> grams;
    };
    const Case cases[] = {
        {"+0001.234", Unit::Kilogram, 1234},
        {" 1.234", Unit::Kilogram, 1234},
        {"-00.120", Unit::Kilogram, -120},
        {"- 0.120", Unit::Kilogram, -120},
        {"12", Unit::Kilogram, 12'000},
        {"1.0005", Unit::Kilogram, 1001},
        {"0001234", Unit::Gram, 1234},
        {"12.5", Unit::Gram, 13},
        {"-12.5", Unit::Gram, -13},
        {"1", Unit::Pound, 454},
        {"02.345", Unit::Pound, 1064},
        // Leading zeros are not digits that count.
        {"0000000001.234", Unit::Kilogram, 1234},
        {"999999.999", Unit::Kilogram, 999'999'999},
        {"1234567890", Unit::Gram, std::nullopt},
        {"", Unit::Kilogram, std::nullopt},
        {"  ", Unit::Kilogram, std::nullopt},
        {".", Unit::Kilogram, std::nullopt},
        {"+-1", Unit::Kilogram, std::nullopt},
        {"1.2.3", Unit::Kilogram, std::nullopt},
        {"12a", Unit::Kilogram, std::nullopt},
        {"1 234", Unit::Kilogram, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleWeight::toGrams(c.text, c.unit), c.grams) << c.text;
    }
}

// Case and a leading blank do not matter, but the whole name must match: "kgs" is refused although
// it begins with "kg".
TEST(ScaleWeight, KnowsKilogramsGramsAndPoundsOnly) {
    EXPECT_EQ(ScaleWeight::unitNamed("kg"), Unit::Kilogram);
    EXPECT_EQ(ScaleWeight::unitNamed("KG"), Unit::Kilogram);
    EXPECT_EQ(ScaleWeight::unitNamed(" g"), Unit::Gram);
    EXPECT_EQ(ScaleWeight::unitNamed("Lb"), Unit::Pound);
    for (const char* other : {"oz", "t", "", "kgs", "ct"}) {
        EXPECT_EQ(ScaleWeight::unitNamed(other), std::nullopt) << other;
    }
}

}  // namespace
