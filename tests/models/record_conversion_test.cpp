/*
 * Checks how JSON rows become typed records: which wrong values throw RecordTypeError, and which
 * are read leniently or fall back to a default. The refusals run as one parameterised test whose
 * rows each carry a converter and the JSON text to give it. The tests after it look at the values
 * that come out, including those for missing and null keys. The line between the two is drawn
 * field by field: a stock quantity given as text is read as a number, while a till number given as
 * text is refused.
 */
#include <functional>

#include <gtest/gtest.h>

#include "models/business_info.h"
#include "models/cash_shift.h"
#include "models/held_sale.h"
#include "models/product.h"
#include "models/record_type_error.h"
#include "models/staff_info.h"
#include "models/till.h"
#include "support/mock_clock.h"
#include "support/qt_printers.h"

namespace {

JsonMap parse(const char* text) {
    return JsonMap::parse(text);
}

// convert is a std::function returning nothing, so converters for different record types fit in
// one list. name becomes part of the test's name, and map is the JSON text to refuse.
struct RejectCase {
    const char* name;
    std::function<void(const JsonMap&)> convert;
    const char* map;
};

class RecordRejection : public ::testing::TestWithParam<RejectCase> {};

// EXPECT_THROW also fails on an exception of another type, so a row passes only with
// RecordTypeError itself. The JSON text is printed to tell which row failed.
TEST_P(RecordRejection, WrongValueTypeIsAProgrammingError) {
    const RejectCase& c = GetParam();
    EXPECT_THROW(c.convert(parse(c.map)), RecordTypeError) << c.map;
}

// These wrappers drop the converted record, since the refusal cases only ask whether the
// conversion throws.
const auto product = [](const JsonMap& m) { Product::fromMap(m); };
const auto till = [](const JsonMap& m) { Till::fromMap(m); };
// The second argument is the time of reading, which stands in for a missing opened_at. An empty
// Timestamp will do, as no row here looks at the result.
const auto shift = [](const JsonMap& m) { CashShift::fromMap(m, Timestamp()); };
const auto staff = [](const JsonMap& m) { StaffInfo::fromMap(m); };
const auto business = [](const JsonMap& m) { BusinessInfo::fromMap(m); };
// Unlike the record converters, this one takes a JSON list, one object for each held line.
const auto heldLines = [](const JsonMap& m) { HeldSale::linesFromJson(m); };

// Rows are strict about the JSON type even where the value looks usable: 3.0 is no till number and
// 1 is no is_active flag. In the last row each quantity is 2^63 - 1, the largest signed 64-bit
// number, so each fits alone and only their sum overflows.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordRejection,
    ::testing::Values(RejectCase{"product id number", product, R"({"id": 7})"},
                      RejectCase{"product sku dropped but checked", product, R"({"sku": 12})"},
                      RejectCase{"product is_active 1", product, R"({"is_active": 1})"},
                      RejectCase{"product category list", product, R"({"category": []})"},
                      RejectCase{"product barcode number", product, R"({"barcode": 123})"},
                      RejectCase{"till number as text", till, R"({"till_number": "3"})"},
                      RejectCase{"till number as double", till, R"({"till_number": 3.0})"},
                      RejectCase{"till name number", till, R"({"name": 1})"},
                      RejectCase{"shift opened_at not ISO", shift, R"({"opened_at": "yesterday"})"},
                      RejectCase{"shift opened_at number", shift, R"({"opened_at": 1700000000})"},
                      RejectCase{"shift closed_at bad", shift, R"({"closed_at": "13/01/2024"})"},
                      RejectCase{"shift opened_at year 999999", shift,
                                 R"({"opened_at": "999999-01-01T00:00:00Z"})"},
                      RejectCase{"shift status bool", shift, R"({"status": true})"},
                      RejectCase{"shift transaction_count text", shift,
                                 R"({"transaction_count": "4"})"},
                      RejectCase{"staff role number", staff, R"({"role": 2})"},
                      RejectCase{"business email number", business, R"({"email": 5})"},
                      RejectCase{"business logo bool", business, R"({"logo_base64": false})"},
                      RejectCase{"not an object", product, R"([1, 2])"},
                      RejectCase{"held line quantity 0", heldLines, R"([{"quantity": 0}])"},
                      RejectCase{"held lines whose count overflows", heldLines,
                                 R"([{"quantity": 9223372036854775807},
                                     {"quantity": 9223372036854775807}])"}),
    [](const auto& testInfo) {
        // GoogleTest takes only letters, digits and underscores in these names, so "till number as
        // text" becomes till_number_as_text. Names must also stay unique after this, so two that
        // differ only in a blank and a hyphen would clash.
        std::string name = testInfo.param.name;
        for (char& ch : name) {
            // isalnum() is undefined for a negative char, hence the cast to unsigned char.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

TEST(ProductFromMap, DefaultsAndKeptFields) {
    // Missing keys are not an error: texts come out empty, the price 0 and the barcode without a
    // value, while the product counts as active.
    const Product empty = Product::fromMap(parse("{}"));
    EXPECT_EQ(empty.id, "");
    EXPECT_EQ(empty.name, "");
    EXPECT_FALSE(empty.barcode.has_value());
    EXPECT_TRUE(empty.isActive);
    EXPECT_EQ(empty.sellingPrice, 0.0);

    // A null sku, a cost_price that is no number and an unknown key must not stop the conversion,
    // although the refusal table shows that a numeric sku does. The stock quantity arrives as text
    // and still becomes 12.5.
    const Product full = Product::fromMap(parse(
        R"({"id": "p1", "name": "Rice 5kg", "barcode": "5012345678900", "selling_price": 1500,
            "stock_quantity": "12.5", "is_active": false, "sku": null, "cost_price": "x",
            "unknown": [1]})"));
    EXPECT_EQ(full.id, "p1");
    EXPECT_EQ(full.barcode, QString("5012345678900"));
    EXPECT_EQ(full.sellingPrice, 1500.0);
    EXPECT_EQ(full.stockQuantity, 12.5);
    EXPECT_FALSE(full.isActive);
}

TEST(ProductParseDouble, LenientRules) {
    // Text is read as a number with blanks around it ignored, so " 2.5e3 " gives 2500. Text that
    // is not wholly a number gives 0, which is why "1,500" becomes neither 1500 nor 1. Booleans,
    // lists, objects and null also give 0 instead of throwing.
    const std::vector<std::pair<const char*, double>> cases = {
        {"null", 0.0},      {"7.25", 7.25},          {"1500", 1500.0}, {"\"1500\"", 1500.0},
        {"\"1,500\"", 0.0}, {"\" 2.5e3 \"", 2500.0}, {"\"abc\"", 0.0}, {"true", 0.0},
        {"[1]", 0.0},       {"{\"a\": 1}", 0.0},     {"-3", -3.0},     {"\"\"", 0.0},
    };
    for (const auto& [json, expected] : cases) {
        EXPECT_EQ(Product::_parseDouble(parse(json)), expected) << json;
    }
}

TEST(TillParseBool, LenientRules) {
    // The columns are the JSON value, the default and the expected flag. Null and a list give the
    // default back. Text is true only as "1" or "true" in either letter case, without trimming,
    // and other text is false even when the default is true. The whole number 2 is true, yet 1.0
    // with a default of false stays false.
    const std::vector<std::tuple<const char*, bool, bool>> cases = {
        {"null", true, true},       {"null", false, false},  {"true", false, true},
        {"false", true, false},     {"0", true, false},      {"2", false, true},
        {"\"TRUE\"", false, true},  {"\"1\"", false, true},  {"\"yes\"", true, false},
        {"\" true\"", true, false}, {"\"01\"", true, false}, {"1.0", false, false},
        {"[]", true, true},
    };
    for (const auto& [json, defaultValue, expected] : cases) {
        EXPECT_EQ(Till::_parseBool(parse(json), defaultValue), expected) << json;
    }
}

TEST(TillFromMap, FlagsAndNumber) {
    // The two flags have opposite defaults: a till without either key is active, but its operating
    // hours are not enabled.
    const Till plain = Till::fromMap(parse(R"({"id": "t1", "name": "Till 1"})"));
    EXPECT_TRUE(plain.isActive);
    EXPECT_FALSE(plain.operatingEnabled);
    EXPECT_EQ(plain.tillNumber, 0);

    // "yes" is not a true text under the lenient rules, so it switches is_active off despite that
    // flag's default of true.
    const Till configured =
        Till::fromMap(parse(R"({"till_number": 3, "is_active": "yes", "operating_enabled": "TRUE",
                  "operating_start_time": "08:00", "operating_end_time": "20:00"})"));
    EXPECT_EQ(configured.tillNumber, 3);
    EXPECT_FALSE(configured.isActive);
    EXPECT_TRUE(configured.operatingEnabled);
    EXPECT_EQ(configured.operatingStartTime, QString("08:00"));
}

TEST(CashShiftFromMap, OpenedAtRules) {
    // A local time, so the isUtc() check below shows that the fallback keeps the kind of time it
    // was given.
    const Timestamp readAt = Timestamp::fromQDateTime(QDateTime(QDate(2024, 5, 1), QTime(9, 30)));
    const CashShift withoutTime =
        CashShift::fromMap(parse(R"({"id": "s1", "opening_float": "5000"})"), readAt);
    EXPECT_EQ(withoutTime.openedAt, readAt);
    EXPECT_FALSE(withoutTime.openedAt.isUtc());
    EXPECT_EQ(withoutTime.openingFloat, 5000.0);

    // The trailing Z keeps the time in UTC, and the microseconds must survive the way back to
    // text.
    const CashShift utc =
        CashShift::fromMap(parse(R"({"opened_at": "2024-05-01T08:00:00.123456Z"})"), readAt);
    EXPECT_TRUE(utc.openedAt.isUtc());
    EXPECT_EQ(utc.openedAt.toIsoText(), "2024-05-01T08:00:00.123456Z");

    // Without a zone the text is taken as local time. It is written back with three decimals and
    // no Z.
    const CashShift local =
        CashShift::fromMap(parse(R"({"opened_at": "2024-05-01T08:00:00"})"), readAt);
    EXPECT_FALSE(local.openedAt.isUtc());
    EXPECT_EQ(local.openedAt.toIsoText(), "2024-05-01T08:00:00.000");
}

TEST(StaffInfoFromMap, OnlyJsonTrueEnablesTheShift) {
    // Stricter than a till's flags: 1 and the text "true" would count as true there, but here they
    // leave the shift off, without throwing.
    const std::vector<std::pair<const char*, bool>> cases = {
        {R"({"shift_enabled": true})", true},
        {R"({"shift_enabled": 1})", false},
        {R"({"shift_enabled": "true"})", false},
        {R"({})", false},
    };
    for (const auto& [json, expected] : cases) {
        EXPECT_EQ(StaffInfo::fromMap(parse(json)).shiftEnabled, expected) << json;
    }
    // A null role falls back to cashier, whereas a number as the role is refused in the table
    // above.
    const StaffInfo defaults = StaffInfo::fromMap(parse(R"({"role": null})"));
    EXPECT_EQ(defaults.role, "cashier");
    EXPECT_FALSE(defaults.shiftStartTime.has_value());
}

TEST(BusinessInfoFromMap, CurrencyDefaultsToNaira) {
    EXPECT_EQ(BusinessInfo::fromMap(parse("{}")).currency, "NGN");
    // A null currency must act like a missing key and not end up as empty text.
    EXPECT_EQ(BusinessInfo::fromMap(parse(R"({"currency": null})")).currency, "NGN");
    const BusinessInfo shop =
        BusinessInfo::fromMap(parse(R"({"id": "b1", "business_name": "FreshMart", "currency": "KES",
                  "contact_person": "Ada", "email": "a@b.c"})"));
    EXPECT_EQ(shop.businessName, "FreshMart");
    EXPECT_EQ(shop.currency, "KES");
    EXPECT_EQ(shop.businessAddress, "");
}

}  // namespace
