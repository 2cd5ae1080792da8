/*
 * Checks voucher validation, the voucher list and the counting of uses at checkout. Validation is
 * driven by a table of codes and subtotals against the seeded vouchers, each either granted a
 * discount or refused with a telling message. The last test spends a voucher through real
 * checkouts, then confirms through validation and the list that the limit was reached.
 */
#include <algorithm>
#include <set>

#include "sandbox_process.h"

namespace sandbox_test {
namespace {

using VoucherTest = SandboxTest;

// Only one of the last two fields is read in a case: the discount when the status is 200, the
// error text otherwise.
struct ValidateCase {
    const char* code;
    double subtotal;
    int status;
    double discount;    // when accepted
    const char* error;  // part of the refusal
};

TEST_F(VoucherTest, ValidationFollowsTheVoucherRules) {
    // TENOFF takes 10 percent, at most 1000: 8000 gives 800, 20000 would give 2000 but is capped
    // at 1000, and 3333.33 gives 333.333, rounded to 333.33. SAVE500 takes 500 but no more than
    // the subtotal, so 300 gives 300. BIG5000 accepts a subtotal of exactly 5000 and refuses
    // 4999.99.
    const ValidateCase cases[] = {
        {"save500", 3000, 200, 500, ""},
        {"SAVE500", 300, 200, 300, ""},
        {"TENOFF", 8000, 200, 800, ""},
        {"TENOFF", 20000, 200, 1000, ""},
        {"TENOFF", 3333.33, 200, 333.33, ""},
        {"BIG5000", 4999.99, 409, 0, "minimum subtotal"},
        {"BIG5000", 5000, 200, 1000, ""},
        {"XMAS20", 10000, 409, 0, "has expired"},
        {"USEDUP", 10000, 409, 0, "usage limit"},
        {"OLDPROMO", 10000, 409, 0, "no longer active"},
        {"NOSUCH", 10000, 404, 0, "Invalid voucher code"},
    };
    for (const ValidateCase& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " on " + std::to_string(c.subtotal));
        const Reply reply = m_sandbox.post(
            "/api/vouchers/validate",
            {{"business_id", kBusinessId}, {"code", c.code}, {"subtotal", c.subtotal}});
        EXPECT_EQ(reply.status, c.status) << reply.body;
        EXPECT_EQ(reply.json["success"], c.status == 200);
        if (c.status == 200) {
            // The tolerance is far below a cent, so an unrounded 333.333 would fail against
            // 333.33.
            EXPECT_NEAR(reply.json["discount_amount"].get<double>(), c.discount, 1e-9);
        } else {
            EXPECT_NE(reply.json["error"].get<std::string>().find(c.error), std::string::npos)
                << reply.body;
        }
    }
}

TEST_F(VoucherTest, ValidationAnswerCarriesTheRuleKeys) {
    const Reply reply =
        m_sandbox.post("/api/vouchers/validate",
                       {{"business_id", kBusinessId}, {"code", "tenoff"}, {"subtotal", 100}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    const Json& v = reply.json;
    // The code was sent in lower case; the answer must give it as stored, in capitals.
    EXPECT_EQ(v["voucher_id"], "vch_tenoff");
    EXPECT_EQ(v["voucher_code"], "TENOFF");
    EXPECT_EQ(v["discount_type"], "percentage");
    EXPECT_EQ(v["discount_value"], 10);
    EXPECT_EQ(v["max_discount"], 1000);
    EXPECT_EQ(v["min_subtotal"], 0);
    EXPECT_TRUE(v["expires_at"].is_string());
    EXPECT_TRUE(v["max_uses"].is_number_integer());
    EXPECT_TRUE(v["uses_count"].is_number_integer());
    EXPECT_EQ(v["is_active"], true);
    EXPECT_TRUE(v["description"].is_string());
}

TEST_F(VoucherTest, ListHasEveryKindOfVoucher) {
    const Reply reply = m_sandbox.get("/api/vouchers", {{"business_id", kBusinessId}});
    ASSERT_EQ(reply.status, 200);
    std::set<std::string> codes;
    for (const Json& v : reply.json["vouchers"]) {
        codes.insert(v["code"].get<std::string>());
        EXPECT_TRUE(v["discount_value"].is_number());
        EXPECT_TRUE(v["is_active"].is_boolean());
    }
    // Expired and used-up vouchers must be listed too. Codes beyond these do not fail the test.
    for (const char* code : {"SAVE500", "TENOFF", "BIG5000", "XMAS20", "USEDUP", "LIMIT2"}) {
        EXPECT_TRUE(codes.count(code)) << code;
    }
}

TEST_F(VoucherTest, CheckoutCountsUsesUntilTheLimit) {
    // Each call builds and posts a new sale with the voucher fields added, so the three checkouts
    // are separate uses of one voucher.
    auto saleWithVoucher = [this] {
        Json sale = saleRecord({{"prod_0004", 2}}, "cash", 5000);
        sale["discount"] = 200.0;
        sale["voucher_id"] = "vch_limit2";
        sale["voucher_code"] = "LIMIT2";
        return m_sandbox.post("/api/sales/checkout", sale);
    };
    EXPECT_EQ(saleWithVoucher().status, 200);
    EXPECT_EQ(saleWithVoucher().status, 200);
    const Reply third = saleWithVoucher();
    EXPECT_EQ(third.status, 409);
    // A terminal retries a queued sale without its voucher when the refusal names it.
    EXPECT_NE(third.json["error"].get<std::string>().find("Voucher"), std::string::npos);

    // Validation must refuse the spent voucher as well, so a terminal can learn of it before the
    // checkout.
    const Reply validate =
        m_sandbox.post("/api/vouchers/validate",
                       {{"business_id", kBusinessId}, {"code", "LIMIT2"}, {"subtotal", 5000}});
    EXPECT_EQ(validate.status, 409);
    // Keep the reply alive: the search walks a list inside it.
    const Reply vouchers = m_sandbox.get("/api/vouchers", {{"business_id", kBusinessId}});
    const Json& list = vouchers.json.at("vouchers");
    const auto limit2 = std::find_if(list.begin(), list.end(), [](const Json& v) {
        return v.value("code", std::string()) == "LIMIT2";
    });
    // Stops the test before the next line would dereference the end iterator.
    ASSERT_NE(limit2, list.end()) << vouchers.body;
    // Still 2 after three attempts: the refused checkout did not count as a use.
    EXPECT_EQ(limit2->at("uses_count"), 2);
}

}  // namespace
}  // namespace sandbox_test
