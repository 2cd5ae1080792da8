/*
 * Checks how ScaleLabel turns a thirteen-digit code printed by a weighing scale into a cart line.
 * read() matches the code against a set of rules and gives a reading, the barcode the product is
 * stored under and the value the label carries. lineProduct() then takes the stored product and
 * returns a priced copy for the sale. weighedAmount() is tested by itself as well, because a
 * weight times a price per kilogram has to be rounded the same way wherever it is worked out.
 */
#include "sale/scale_label.h"

#include <gtest/gtest.h>

namespace {

using Reading = ScaleLabel::Reading;

TEST(ScaleLabel, ReadsTheDemoRulesAndLeavesOtherCodesAlone) {
    struct Case {
        const char* code;
        Reading reading;
        const char* storedBarcode;
        double value;
    };
    // In 2200001005327 the digits 00532 are the weight, read as 0.532 kg. The stored barcode has
    // the same first seven digits, zeros in place of the value and a check digit of its own:
    // 2200001000001. A price label works alike, so 85000 is read as 850.00. Codes that fail give
    // an empty barcode and a zero value, which the loop checks too.
    const Case cases[] = {
        {"2200001005327", Reading::Label, "2200001000001", 0.532},   // tomatoes by weight
        {"2200004012506", Reading::Label, "2200004000008", 1.25},    // beef by weight
        {"2100101850004", Reading::Label, "2100101000003", 850.0},   // ham by price
        {"2100103999992", Reading::Label, "2100103000001", 999.99},  // the largest price
        {"2200001005328", Reading::BadCheckDigit, "", 0.0},
        {"2100101850005", Reading::BadCheckDigit, "", 0.0},
        {"6150000010005", Reading::NotALabel, "", 0.0},  // an ordinary product
        {"2000000000015", Reading::NotALabel, "", 0.0},  // in-store range, no rule for 20
        {"220000100532", Reading::NotALabel, "", 0.0},   // twelve digits
        {"22000010053 7", Reading::NotALabel, "", 0.0},
        {"", Reading::NotALabel, "", 0.0},
    };
    for (const Case& c : cases) {
        const ScaleLabel label =
            ScaleLabel::read(QString::fromLatin1(c.code), ScaleLabelRule::demoRules());
        EXPECT_EQ(label.reading, c.reading) << c.code;
        EXPECT_EQ(label.storedBarcode, QString::fromLatin1(c.storedBarcode)) << c.code;
        EXPECT_DOUBLE_EQ(label.value, c.value) << c.code;
    }
}

// Every case but the last two falls exactly on half a kobo; binary fractions round about one
// of them in eight down.
TEST(ScaleLabel, WeighedAmountsAreWholeKoboWithHalvesUp) {
    // The weight stays an integer with its number of decimals beside it: 125 with 2 decimals is
    // 1.25 kg, while 2500 with 4 is 0.25 kg.
    struct Case {
        std::int64_t digits;
        int decimals;
        double price;
        double amount;
    };
    const Case cases[] = {
        {750, 3, 12.34, 9.26},      // 9.255
        {500, 3, 19.99, 10.00},     // 9.995
        {300, 3, 123.45, 37.04},    // 37.035
        {375, 3, 0.60, 0.23},       // 0.225
        {18, 3, 12.50, 0.23},       // 0.225
        {470, 3, 8.50, 4.00},       // 3.995
        {125, 3, 0.20, 0.03},       // 0.025
        {250, 3, 1.02, 0.26},       // 0.255
        {500, 3, 0.01, 0.01},       // 0.005
        {125, 2, 0.10, 0.13},       // 1.25 kg at 0.10: 0.125
        {2500, 4, 0.90, 0.23},      // 0.2500 kg at 0.90: 0.225
        {532, 3, 1200.00, 638.40},  // no tie
        {532, 3, 1234.50, 656.75},  // 656.754: below the half
        {5, 0, 12.34, 61.70},       // whole kilograms
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(ScaleLabel::weighedAmount(c.digits, c.decimals, c.price), c.amount)
            << c.digits << " / 10^" << c.decimals << " at " << c.price;
    }

    // The tie from the first row again, now through a whole label: 00750 gives the digits 750, and
    // 0.750 kg at 12.34 is 9.255, charged as 9.26.
    Product sample;
    sample.name = QStringLiteral("Loose Mushrooms");
    sample.sellingPrice = 12.34;
    const ScaleLabel label =
        ScaleLabel::read(QStringLiteral("2200009007507"), ScaleLabelRule::demoRules());
    ASSERT_EQ(label.reading, Reading::Label);
    EXPECT_EQ(label.valueDigits, 750);
    EXPECT_DOUBLE_EQ(label.lineProduct(sample).sellingPrice, 9.26);
}

// The same code reads as a label under the demo rules.
TEST(ScaleLabel, NoRulesReadNothing) {
    EXPECT_EQ(ScaleLabel::read(QStringLiteral("2200001005327"), {}).reading, Reading::NotALabel);
}

TEST(ScaleLabel, PricesTheLineByLabelOrByWeight) {
    Product tomatoes;
    tomatoes.id = QStringLiteral("prod_0278");
    tomatoes.name = QStringLiteral("Loose Tomatoes");
    tomatoes.sellingPrice = 1200.0;
    const Product byWeight =
        ScaleLabel::read(QStringLiteral("2200001005327"), ScaleLabelRule::demoRules())
            .lineProduct(tomatoes);
    EXPECT_EQ(byWeight.id, "prod_0278");
    EXPECT_EQ(byWeight.name, "Loose Tomatoes 0.532 kg");
    EXPECT_DOUBLE_EQ(byWeight.sellingPrice, 638.40);

    // A weight whose price falls between cents is charged to the nearest cent.
    tomatoes.sellingPrice = 1234.5;
    EXPECT_DOUBLE_EQ(ScaleLabel::read(QStringLiteral("2200001005327"), ScaleLabelRule::demoRules())
                         .lineProduct(tomatoes)
                         .sellingPrice,
                     656.75);

    // A price label sets the line price by itself: the 2500.0 of the product plays no part, and
    // the name gets no weight added.
    Product ham;
    ham.id = QStringLiteral("prod_0282");
    ham.name = QStringLiteral("Sliced Ham");
    ham.sellingPrice = 2500.0;
    const Product byPrice =
        ScaleLabel::read(QStringLiteral("2100101850004"), ScaleLabelRule::demoRules())
            .lineProduct(ham);
    EXPECT_EQ(byPrice.name, "Sliced Ham");
    EXPECT_DOUBLE_EQ(byPrice.sellingPrice, 850.0);
}

}  // namespace
