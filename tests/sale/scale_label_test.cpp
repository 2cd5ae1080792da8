/*
 * Checks how a scanned in-store barcode becomes a sale line. A 13-digit code is matched to a label
 * rule, its check digit is verified, and the digits before that give a weight or a price. The
 * reading also yields the barcode under which the product is stored, and lineProduct() then
 * combines the value with that product into the name and price of one line.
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
    // In 2200001005327 the digits 00532 before the check digit give 0.532, and in 2100101850004
    // the digits 85000 give 850.00. The stored barcode has those five digits zeroed and the check
    // digit worked out again, so the final 7 of the first code becomes 1.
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

TEST(ScaleLabel, NoRulesReadNothing) {
    EXPECT_EQ(ScaleLabel::read(QStringLiteral("2200001005327"), {}).reading, Reading::NotALabel);
}

TEST(ScaleLabel, PricesTheLineByLabelOrByWeight) {
    Product tomatoes;
    tomatoes.id = QStringLiteral("prod_0278");
    tomatoes.name = QStringLiteral("Loose Tomatoes");
    tomatoes.sellingPrice = 1200.0;
    // 1200.00 a kilogram times 0.532 gives 638.40, the price of the whole line.
    const Product byWeight =
        ScaleLabel::read(QStringLiteral("2200001005327"), ScaleLabelRule::demoRules())
            .lineProduct(tomatoes);
    EXPECT_EQ(byWeight.id, "prod_0278");
    EXPECT_EQ(byWeight.name, "Loose Tomatoes 0.532 kg");
    EXPECT_DOUBLE_EQ(byWeight.sellingPrice, 638.40);

    // A weight whose price falls between cents is charged to the nearest cent.
    tomatoes.sellingPrice = 1234.5;
    // 1234.5 times 0.532 is 656.754, which rounds down here.
    EXPECT_DOUBLE_EQ(ScaleLabel::read(QStringLiteral("2200001005327"), ScaleLabelRule::demoRules())
                         .lineProduct(tomatoes)
                         .sellingPrice,
                     656.75);

    Product ham;
    ham.id = QStringLiteral("prod_0282");
    ham.name = QStringLiteral("Sliced Ham");
    ham.sellingPrice = 2500.0;
    // The label carries the price itself, so the product's own 2500.00 plays no part.
    const Product byPrice =
        ScaleLabel::read(QStringLiteral("2100101850004"), ScaleLabelRule::demoRules())
            .lineProduct(ham);
    EXPECT_EQ(byPrice.name, "Sliced Ham");
    EXPECT_DOUBLE_EQ(byPrice.sellingPrice, 850.0);
}

}  // namespace
