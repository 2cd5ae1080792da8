/*
 * Checks the rules for correcting a single cart line, without a till, a server or a prompt. A
 * correction first judges itself against a line through refusalFor, and appliedTo then hands back
 * the corrected line. The line remembers enough of the correction to work its discount out again
 * when its quantity or price changes. Nearly all the figures start from the same line of 2 x 3850
 * = 7700.
 */
#include "sale/line_correction.h"

#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace {

using Kind = LineCorrection::Kind;

// Two tins of milk powder at 3850.
CartItem milk() {
    CartItem line;
    line.product.id = QStringLiteral("prod_0001");
    line.product.name = QStringLiteral("Full Cream Milk Powder 400g");
    line.product.sellingPrice = 3850.0;
    line.quantity = 2;
    return line;
}

LineCorrection correction(Kind kind, double value) {
    return LineCorrection{kind, value, std::nullopt};
}

TEST(LineCorrection, ADiscountNeverTakesTheLineBelowZeroAndAPriceIsAboveZero) {
    struct Case {
        Kind kind;
        double value;
        const char* refusal;
    };
    // Any ordered comparison with NaN is false, so checks such as "below zero" or "above the line
    // total" cannot catch it. Infinity would even pass as a price above zero. Both need the
    // separate number check.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The limits lie at the whole line: 7700 off leaves exactly zero, while 7700.01 is a cent too
    // much. In the same way 100 percent is the most a percentage can take, and 100.5 is refused. A
    // price has no such zero case: 0.01 is the lowest one tried here, and 0 is refused.
    const Case cases[] = {
        {Kind::amountOff, 7700.0, ""},
        {Kind::amountOff, 0.0, ""},
        {Kind::amountOff, 7700.01, "A discount cannot take the line below zero"},
        {Kind::amountOff, -1.0, "A discount cannot be below zero"},
        {Kind::percentOff, 100.0, ""},
        {Kind::percentOff, 100.5, "A discount cannot take the line below zero"},
        {Kind::percentOff, -5.0, "A discount cannot be below zero"},
        {Kind::unitPrice, 0.01, ""},
        {Kind::unitPrice, 0.0, "A price override must be above zero"},
        {Kind::unitPrice, -3850.0, "A price override must be above zero"},
        {Kind::amountOff, nan, "Enter the amount as a number"},
        {Kind::unitPrice, std::numeric_limits<double>::infinity(), "Enter the amount as a number"},
    };
    for (const Case& test : cases) {
        // The kind is printed as a number, which together with the value is enough to find the
        // failing case.
        SCOPED_TRACE(testing::Message() << static_cast<int>(test.kind) << " " << test.value);
        EXPECT_EQ(correction(test.kind, test.value).refusalFor(milk()),
                  QString::fromUtf8(test.refusal));
    }
}

TEST(LineCorrection, OnlyThePriceAndTheDiscountOfTheLineChange) {
    const CartItem amount = correction(Kind::amountOff, 200.0).appliedTo(milk());
    EXPECT_DOUBLE_EQ(amount.lineTotal(), 7500.0);
    // Compared as text, so the order of the keys and the way the numbers are written count as
    // well. The discount travels in its own field and the unit price stays at 3850.
    EXPECT_EQ(amount.toCheckoutJson().dump(),
              R"({"product_id":"prod_0001","product_name":"Full Cream Milk Powder 400g",)"
              R"("quantity":2,"unit_price":3850.0,"discount":200.0})");

    const CartItem price = correction(Kind::unitPrice, 3500.0).appliedTo(milk());
    // The price from before the override is kept next to the new one; this is how the line knows
    // that it was overridden.
    EXPECT_EQ(price.listPrice, std::optional(3850.0));
    EXPECT_EQ(price.toCheckoutJson().dump(),
              R"({"product_id":"prod_0001","product_name":"Full Cream Milk Powder 400g",)"
              R"("quantity":2,"unit_price":3500.0,"discount":0.0})");
    EXPECT_TRUE(price.isCorrected());
    EXPECT_FALSE(milk().isCorrected());
}

TEST(LineCorrection, APercentageFollowsTheQuantityAndThePrice) {
    CartItem line = correction(Kind::percentOff, 10.0).appliedTo(milk());
    EXPECT_DOUBLE_EQ(line.discount, 770.0);
    // Setting the quantity by hand leaves the discount at 770 until refitDiscount is called. It
    // then becomes 10 percent of 3 x 3850 = 11550, which is 1155.
    line.quantity = 3;
    line.refitDiscount();
    EXPECT_DOUBLE_EQ(line.discount, 1155.0);
    // A new price keeps the percentage and refits the discount by itself: 10 percent of 3 x 1000
    // is 300, leaving 2700.
    line = correction(Kind::unitPrice, 1000.0).appliedTo(line);
    EXPECT_DOUBLE_EQ(line.discount, 300.0);
    EXPECT_DOUBLE_EQ(line.lineTotal(), 2700.0);
}

TEST(LineCorrection, AnAmountStaysWithinTheLineWhenItShrinksOrItsPriceFalls) {
    CartItem line = correction(Kind::amountOff, 5000.0).appliedTo(milk());
    line.quantity = 1;
    // One tin is worth 3850, less than the 5000 taken off, so the discount is cut down to the line
    // and the total stops at zero.
    line.refitDiscount();
    EXPECT_DOUBLE_EQ(line.lineTotal(), 0.0);
    line = correction(Kind::unitPrice, 100.0).appliedTo(milk());
    line = correction(Kind::amountOff, 150.0).appliedTo(line);
    // At 100 each the line is worth 200 and 150 off fits. At 50 each it is worth only 100, so the
    // discount drops to 100.
    line = correction(Kind::unitPrice, 50.0).appliedTo(line);
    EXPECT_DOUBLE_EQ(line.discount, 100.0);
    EXPECT_DOUBLE_EQ(line.lineTotal(), 0.0);
}

TEST(LineCorrection, BackAtItsOwnPriceTheLineIsNoLongerOverridden) {
    CartItem line = correction(Kind::unitPrice, 3500.0).appliedTo(milk());
    line = correction(Kind::unitPrice, 3600.0).appliedTo(line);
    // The second override must not take 3500 for the original price; the first known price stays.
    EXPECT_EQ(line.listPrice, std::optional(3850.0));
    // Going back to 3850 matches the kept price, which ends the override and clears listPrice.
    line = correction(Kind::unitPrice, 3850.0).appliedTo(line);
    EXPECT_FALSE(line.listPrice.has_value());
    EXPECT_FALSE(line.isCorrected());
}

}  // namespace
