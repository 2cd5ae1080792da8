#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "storage/database_service.h"
#include "support/database_fixture.h"
#include "support/database_wait.h"
#include "utils/failure.h"

namespace {

// The clock of the fixture stands at 2024-05-01 09:30:00 local time.
struct OfflineRuleCase {
    const char* name;
    JsonMap voucher;
    double subtotal;
    std::optional<double> discount;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const OfflineRuleCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class OfflineVoucherRuleTest : public DatabaseFixture,
                               public ::testing::WithParamInterface<OfflineRuleCase> {};

TEST_P(OfflineVoucherRuleTest, CachedVoucherGivesItsDiscountOrNone) {
    JsonMap voucher = GetParam().voucher;
    voucher["id"] = "v1";
    voucher["code"] = "SAVE";
    syncWait(db().cacheVoucher("biz", voucher));

    const std::optional<JsonMap> result =
        syncWait(db().lookupVoucherLocal("biz", "save", GetParam().subtotal));
    ASSERT_EQ(result.has_value(), GetParam().discount.has_value());
    if (result) {
        EXPECT_DOUBLE_EQ(result->at("discount_amount").get<double>(), *GetParam().discount);
    }
}

JsonMap percentage(double value, double cap = 0) {
    return {{"discount_type", "percentage"}, {"discount_value", value}, {"max_discount", cap}};
}

JsonMap fixedWith(const char* key, JsonMap value) {
    return {{"discount_type", "fixed"}, {"discount_value", 100}, {key, value}};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineVoucherRuleTest,
    ::testing::Values(
        OfflineRuleCase{"PercentageCapped", percentage(10, 500), 8000, 500},
        OfflineRuleCase{"PercentageUnderCap", percentage(10, 500), 3000, 300},
        OfflineRuleCase{"PercentageAboveSubtotalWithoutCap", percentage(150), 100, 150},
        OfflineRuleCase{"FixedAboveSubtotal",
                        {{"discount_type", "fixed"}, {"discount_value", 2000}},
                        1500,
                        1500},
        OfflineRuleCase{"UnknownTypeActsFixed",
                        {{"discount_type", "bogus"}, {"discount_value", 2000}},
                        1500,
                        1500},
        OfflineRuleCase{"BelowMinimum", fixedWith("min_subtotal", 5000), 4999.99, std::nullopt},
        OfflineRuleCase{"AtMinimum", fixedWith("min_subtotal", 5000), 5000, 100},
        OfflineRuleCase{"UsesSpent",
                        {{"discount_value", 100}, {"max_uses", 3}, {"uses_count", 3}},
                        1000,
                        std::nullopt},
        OfflineRuleCase{
            "UsesLeft", {{"discount_value", 100}, {"max_uses", 3}, {"uses_count", 2}}, 1000, 100},
        OfflineRuleCase{"UnlimitedUses",
                        {{"discount_value", 100}, {"max_uses", 0}, {"uses_count", 99}},
                        1000,
                        100},
        OfflineRuleCase{"ExpiredOneSecondAgo", fixedWith("expires_at", "2024-05-01T09:29:59"), 1000,
                        std::nullopt},
        OfflineRuleCase{"ExpiresThisInstant", fixedWith("expires_at", "2024-05-01T09:30:00"), 1000,
                        100},
        OfflineRuleCase{"ExpiresInOneSecond", fixedWith("expires_at", "2024-05-01T09:30:01"), 1000,
                        100},
        OfflineRuleCase{"EmptyExpiry", fixedWith("expires_at", ""), 1000, 100},
        // A date alone is the start of that day.
        OfflineRuleCase{"ExpiredDate", fixedWith("expires_at", "2024-05-01"), 1000, std::nullopt},
        OfflineRuleCase{"FutureDate", fixedWith("expires_at", "2024-05-02"), 1000, 100},
        OfflineRuleCase{"ExpiredUtc", fixedWith("expires_at", "2020-01-01T00:00:00Z"), 1000,
                        std::nullopt}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

using OfflineVoucherTest = DatabaseFixture;

TEST_F(OfflineVoucherTest, ValidationMapCarriesTheCachedVoucher) {
    syncWait(db().cacheVoucher("biz", {{"voucher_id", "v9"},
                                       {"voucher_code", "save10"},
                                       {"discount_type", "percentage"},
                                       {"discount_value", 10},
                                       {"max_discount", 500}}));

    const std::optional<JsonMap> result = syncWait(db().lookupVoucherLocal("biz", "Save10", 8000));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->dump(), R"json({"valid":true,"voucher_id":"v9","voucher_code":"SAVE10",)json"
                              R"json("discount_amount":500.0,"discount_type":"percentage",)json"
                              R"json("description":"Voucher SAVE10 (offline)"})json");
}

TEST_F(OfflineVoucherTest, UnreadableExpiryIsReported) {
    syncWait(db().cacheVoucher("biz", {{"id", "v1"}, {"code", "X"}, {"expires_at", "soon"}}));
    EXPECT_THROW(syncWait(db().lookupVoucherLocal("biz", "X", 100)), Failure);
}

}  // namespace
