/*
 * Checks that a checkout repeated under the same Idempotency-Key is recorded once and answered the
 * same again. The fixture's helpers read the effects of a sale back through the public API: the
 * number of sessions, the uses of a voucher and the stock of a product. Tests compare these before
 * and after posting, across a restart, after a refusal, and when a fault keeps the answer from the
 * client.
 */
#include "sandbox_process.h"

namespace sandbox_test {
namespace {

class IdempotencyTest : public SandboxTest {
protected:
    static httplib::Headers keyed(const std::string& key) { return {{"Idempotency-Key", key}}; }

    // Counts through the sessions endpoint, so it sees what a client would see and not just what a
    // checkout claimed.
    std::size_t recordedCount() {
        return m_sandbox.get("/api/sales/sessions", {{"business_id", kBusinessId}})
            .json["sessions"]
            .size();
    }

    std::int64_t voucherUses(const std::string& code) {
        const Reply reply = m_sandbox.get("/api/vouchers", {{"business_id", kBusinessId}});
        for (const Json& voucher : reply.json["vouchers"]) {
            if (voucher["code"] == code) {
                return voucher["uses_count"].get<std::int64_t>();
            }
        }
        // Throwing makes a misspelt code fail the test instead of passing for a voucher with no
        // uses.
        throw std::runtime_error("no voucher " + code);
    }

    // A sale that touches stock and a voucher as well as the sales list, so a second booking would
    // show in three places.
    Json voucherSale() {
        Json sale = saleRecord({{"prod_0004", 2}}, "cash", 20000);
        sale["discount"] = 200.0;
        sale["voucher_id"] = "vch_limit2";
        sale["voucher_code"] = "LIMIT2";
        return sale;
    }
};

TEST_F(IdempotencyTest, RepeatedKeyGetsTheFirstAnswerAndChangesNothing) {
    // Stock and uses are read before the first post, as the checks below look at the difference.
    const double stock = product("prod_0004")["stock_quantity"].get<double>();
    const std::int64_t uses = voucherUses("LIMIT2");
    const Json sale = voucherSale();

    const Reply first = m_sandbox.post("/api/sales/checkout", sale, keyed("key-1"));
    const Reply again = m_sandbox.post("/api/sales/checkout", sale, keyed("key-1"));

    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(again.status, first.status);
    // The whole text must match, so the repeat carries the first receipt number and sale id and
    // not fresh ones.
    EXPECT_EQ(again.body, first.body);
    EXPECT_EQ(recordedCount(), 1U);
    // Two units were sold, so a repeat that was booked again would leave stock - 4 here.
    EXPECT_DOUBLE_EQ(product("prod_0004")["stock_quantity"].get<double>(), stock - 2);
    EXPECT_EQ(voucherUses("LIMIT2"), uses + 1);

    // Another key, or none, is another sale.
    EXPECT_EQ(m_sandbox.post("/api/sales/checkout", sale, keyed("key-2")).json["receipt_number"],
              "RCP-000002");
    // Number 3 after key-1 and key-2 shows that the repeated post used up no receipt number.
    EXPECT_EQ(m_sandbox.post("/api/sales/checkout", saleRecord({{"prod_0004", 1}}, "card", 0))
                  .json["receipt_number"],
              "RCP-000003");
    // Four checkouts were posted, and the one repeated under key-1 adds no session.
    EXPECT_EQ(recordedCount(), 3U);
}

TEST_F(IdempotencyTest, KeyIsKeptInTheDatabaseAcrossARestart) {
    const Json sale = saleRecord({{"prod_0004", 1}}, "cash", 5000);
    const Reply first = m_sandbox.post("/api/sales/checkout", sale, keyed("kept-key"));
    ASSERT_EQ(first.status, 200) << first.body;
    // The first process has to be gone before another one opens the same database file.
    ASSERT_EQ(m_sandbox.stop(), 0);

    SandboxProcess restarted(m_dir.file("sandbox.db"));
    const Reply again = restarted.post("/api/sales/checkout", sale, keyed("kept-key"));

    EXPECT_EQ(again.body, first.body);
    EXPECT_EQ(restarted.get("/api/sales/sessions", {{"business_id", kBusinessId}})
                  .json["sessions"]
                  .size(),
              1U);
}

// A refusal records nothing and is not kept: once its reason is gone the same sale, under the
// same key, is recorded.
TEST_F(IdempotencyTest, RefusedPostCanBeSentAgainUnderItsKey) {
    const std::string shiftId = openShift("till_2", 0);
    Json sale = saleRecord({{"prod_0004", 1}}, "cash", 5000);
    // No shift with this id is open in the sandbox, so the checkout is refused with 409 while the
    // rest of the sale is valid.
    sale["shift_id"] = "offline_1714555800000";

    const Reply refused = m_sandbox.post("/api/sales/checkout", sale, keyed("key-3"));
    sale["shift_id"] = shiftId;
    // The key is the same but the body now names the open shift. Had the refusal been kept under
    // the key, this post would get the 409 again.
    const Reply accepted = m_sandbox.post("/api/sales/checkout", sale, keyed("key-3"));

    EXPECT_EQ(refused.status, 409) << refused.body;
    ASSERT_EQ(accepted.status, 200) << accepted.body;
    EXPECT_EQ(accepted.json["shift_id"], shiftId);
    EXPECT_EQ(recordedCount(), 1U);
}

TEST_F(IdempotencyTest, WithholdFaultRecordsTheSaleAndKeepsTheAnswerBack) {
    struct Case {
        const char* name;
        int delayMs;
    };
    // With a delay of 0 the connection is closed without an answer; with 1500 ms the answer comes
    // after the client's 500 ms limit. Either way the client cannot tell whether its sale was
    // recorded.
    for (const Case& test : {Case{"connection closed after processing", 0},
                             Case{"answer later than the client waits", 1500}}) {
        SCOPED_TRACE(test.name);
        m_sandbox.post("/__control/faults", {{"mode", "withhold"},
                                             {"delay_ms", test.delayMs},
                                             {"path_prefix", "/api/sales/checkout"}});
        httplib::Client impatient("127.0.0.1", m_sandbox.port());
        impatient.set_read_timeout(std::chrono::milliseconds(500));
        const std::size_t before = recordedCount();

        // The result converts to false when no response was received, whatever the cause.
        EXPECT_FALSE(impatient.Post("/api/sales/checkout",
                                    saleRecord({{"prod_0004", 1}}, "cash", 5000).dump(),
                                    "application/json"));
        // The sale is already counted although the client got nothing, which is the situation a
        // repeat under the same key is meant for.
        EXPECT_EQ(recordedCount(), before + 1);
    }
}

}  // namespace
}  // namespace sandbox_test
