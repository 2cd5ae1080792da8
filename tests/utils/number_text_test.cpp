/*
 * Fixes the exact text that amounts, plain doubles, currency codes and failures turn into, and
 * which texts are read back as numbers. The helpers are called directly with literal values,
 * mostly from tables of cases, so a new case is one more table row.
 */
#include "utils/number_text.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"
#include "utils/constants.h"
#include "utils/failure.h"

namespace {

TEST(NumberText, MoneyHasSymbolTwoDecimalsNoGrouping) {
    const QString naira = AppConstants::currencySymbol("NGN");
    EXPECT_EQ(formatMoney(naira, 1500), QString::fromUtf8("₦1500.00"));
    EXPECT_EQ(formatMoney(naira, 1234567.891), QString::fromUtf8("₦1234567.89"));
    EXPECT_EQ(formatMoney(naira, -500), QString::fromUtf8("₦-500.00"));
    EXPECT_EQ(formatMoney("", 0), "0.00");
    // The binary product need not be exactly 299.97; rounding to two decimals hides the
    // difference.
    EXPECT_EQ(formatMoney("$", 99.99 * 3), "$299.97");
}

TEST(NumberText, ShortestDoubleKeepsAFraction) {
    // Whole values keep a ".0", so 10 gives "10.0". The sum 0.1 + 0.2 needs 17 digits to be told
    // apart from 0.3.
    const std::vector<std::pair<double, const char*>> cases = {
        {7.5, "7.5"},
        {10, "10.0"},
        {1500, "1500.0"},
        {0, "0.0"},
        {1234.5, "1234.5"},
        {-3, "-3.0"},
        {0.1 + 0.2, "0.30000000000000004"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(shortestDoubleText(value), text);
    }
}

TEST(NumberText, ParseDecimalReadsFiniteNumbersOnly) {
    const std::vector<std::pair<const char*, double>> numbers = {
        {" 5000 ", 5000.0}, {"1e3", 1000.0}, {"-2.5", -2.5}, {"+7.25", 7.25}, {".5", 0.5},
    };
    for (const auto& [text, value] : numbers) {
        EXPECT_EQ(parseDecimal(text), value) << text;
    }
    // A text must be a number from end to end, with one sign at most and no grouping. 1e400 is
    // well formed but beyond the range of a double, so it is refused instead of becoming infinity.
    const char* notNumbers[] = {
        "",         "  ",   "1,500", "12abc", "nan", "NaN", "-nan",  "inf",    "-inf", "Infinity",
        "infinity", "+inf", "+-5",   "++5",   "-+5", "+",   "1e400", "-1e400", "0x10",
    };
    for (const char* text : notNumbers) {
        EXPECT_FALSE(parseDecimal(text).has_value()) << text;
    }
}

TEST(CurrencySymbol, TableAndUnknownCodes) {
    // A code the table lacks comes back unchanged. Lookup is case sensitive, so "ngn" stays "ngn"
    // while "NGN" gives the symbol.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"NGN", "₦"}, {"USD", "$"},    {"EGP", "£E"},  {"AED", "د.إ"}, {"DZD", "دج"}, {"SAR", "﷼"},
        {"CNY", "¥"}, {"MXN", "Mex$"}, {"CHF", "CHF"}, {"ngn", "ngn"}, {"", ""},
    };
    for (const auto& [code, symbol] : cases) {
        EXPECT_EQ(AppConstants::currencySymbol(code), QString::fromUtf8(symbol)) << code;
    }
}

TEST(Failure, TextFormAndStripping) {
    const Failure failure("Invalid voucher code");
    EXPECT_EQ(failure.toString(), "Exception: Invalid voucher code");
    EXPECT_STREQ(failure.what(), "Exception: Invalid voucher code");
    // The prefix is removed as often as it repeats, not just once.
    EXPECT_EQ(stripExceptionPrefix("Exception: Exception: Login failed"), "Login failed");
}

}  // namespace
