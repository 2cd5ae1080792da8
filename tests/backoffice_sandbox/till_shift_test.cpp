/*
 * Exercises the till list and the life of a cash shift over HTTP: opening, the limit of one open
 * shift per till, closing with a reconciliation, and the refusals on the way. Each test has its
 * own freshly seeded sandbox, so exact counts of shifts and sales hold and no test sees another's
 * shift. Shifts that must open go through the fixture's openShift, which returns the id needed to
 * close them; openBody builds requests whose status the test checks itself.
 */
#include "sandbox_process.h"

namespace sandbox_test {
namespace {

using TillShiftTest = SandboxTest;

// The float is passed as Json so that a case can send the wrong type, such as the text "5000"
// where a number belongs.
Json openBody(const std::string& tillId, const std::string& staffId, const Json& openingFloat) {
    return Json{{"business_id", kBusinessId},
                {"till_id", tillId},
                {"staff_id", staffId},
                {"opening_float", openingFloat}};
}

TEST_F(TillShiftTest, TillsListsEveryTillWithItsFlags) {
    const Reply reply =
        m_sandbox.get("/api/tills", {{"business_id", kBusinessId}, {"staff_id", kCashierId}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    const Json& tills = reply.json["tills"];
    ASSERT_EQ(tills.size(), 3U);
    EXPECT_EQ(tills[0]["till_number"], 1);
    // The comparison above would accept 1.0 as well, since Json compares numbers by value; this
    // insists on an integer.
    EXPECT_TRUE(tills[0]["till_number"].is_number_integer());
    EXPECT_EQ(tills[1]["operating_enabled"], true);
    EXPECT_EQ(tills[1]["operating_start_time"], "07:00");
    EXPECT_EQ(tills[1]["operating_end_time"], "22:00");
    EXPECT_EQ(tills[2]["is_active"], false);
}

TEST_F(TillShiftTest, TillsRefusedForDeactivatedOrUnknownStaff) {
    EXPECT_EQ(
        m_sandbox.get("/api/tills", {{"business_id", kBusinessId}, {"staff_id", "staff_ngozi"}})
            .status,
        403);
    // Staff who exist but are deactivated get 403, while an id that matches nobody gets 404.
    EXPECT_EQ(
        m_sandbox.get("/api/tills", {{"business_id", kBusinessId}, {"staff_id", "nobody"}}).status,
        404);
}

TEST_F(TillShiftTest, OpenShiftIsListedAsActive) {
    const std::string shiftId = openShift("till_1", 5000);
    const Reply reply = m_sandbox.get(std::string("/api/cash-shifts/active/") + kBusinessId);
    ASSERT_EQ(reply.status, 200) << reply.body;
    ASSERT_EQ(reply.json["shifts"].size(), 1U);
    const Json& shift = reply.json["shifts"][0];
    EXPECT_EQ(shift["id"], shiftId);
    EXPECT_EQ(shift["till_id"], "till_1");
    EXPECT_EQ(shift["staff_name"], kCashierName);
    EXPECT_DOUBLE_EQ(shift["opening_float"].get<double>(), 5000);
    EXPECT_TRUE(shift["opened_at"].is_string());
}

TEST_F(TillShiftTest, OneOpenShiftPerTill) {
    openShift("till_1", 5000);
    // A different staff member tries the same till, so the refusal hangs on the till and not on
    // who asks. The same person then opens till_2, which shows that the refusal left nothing in
    // the way.
    const Reply second =
        m_sandbox.post("/api/cash-shifts/open", openBody("till_1", "staff_amaka", 100));
    EXPECT_EQ(second.status, 409);
    EXPECT_EQ(second.json["success"], false);
    EXPECT_NE(second.json["error"].get<std::string>().find("already has an open shift"),
              std::string::npos);
    EXPECT_EQ(
        m_sandbox.post("/api/cash-shifts/open", openBody("till_2", "staff_amaka", 100)).status,
        200);
}

TEST_F(TillShiftTest, OpenShiftRefusals) {
    struct Case {
        const char* label;
        Json body;
        int status;
    };
    // Each body has one thing wrong and is otherwise valid. Since every case is refused, till_1
    // stays free and the cases cannot disturb each other with a 409 of their own.
    const Case cases[] = {
        {"inactive till", openBody("till_3", kCashierId, 0), 409},
        {"unknown till", openBody("till_9", kCashierId, 0), 404},
        {"deactivated staff", openBody("till_1", "staff_ngozi", 0), 403},
        {"negative float", openBody("till_1", kCashierId, -1), 400},
        {"float as text", openBody("till_1", kCashierId, "5000"), 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Reply reply = m_sandbox.post("/api/cash-shifts/open", c.body);
        EXPECT_EQ(reply.status, c.status) << reply.body;
        EXPECT_EQ(reply.json["success"], false);
        EXPECT_TRUE(reply.json["error"].is_string());
    }
}

TEST_F(TillShiftTest, CloseReconcilesTheSalesOfTheShift) {
    const std::string shiftId = openShift("till_1", 5000);
    // The customer hands over 20000, but the drawer is expected to grow only by the sale's total,
    // as the change goes back.
    const Reply cash =
        m_sandbox.post("/api/sales/checkout", saleRecord({{"prod_0001", 2}}, "cash", 20000));
    const Reply card =
        m_sandbox.post("/api/sales/checkout", saleRecord({{"prod_0004", 1}}, "card", 0));
    // Sold on another till: not part of this shift.
    m_sandbox.post("/api/sales/checkout", saleRecord({{"prod_0004", 3}}, "cash", 5000, "till_2"));
    ASSERT_EQ(cash.status, 200) << cash.body;
    ASSERT_EQ(card.status, 200) << card.body;
    // Totals come from the replies, so the test does not depend on catalogue prices.
    const double cashTotal = cash.json["total"].get<double>();
    const double cardTotal = card.json["total"].get<double>();

    const Reply closed =
        m_sandbox.post("/api/cash-shifts/close",
                       {{"shift_id", shiftId}, {"closing_count", 13000}, {"notes", nullptr}});
    ASSERT_EQ(closed.status, 200) << closed.body;
    const Json& recon = closed.json["reconciliation"];
    // Only cash sales add to the float. With a cash total of 6000, for example, the drawer should
    // hold 5000 + 6000 = 11000.
    EXPECT_NEAR(recon["expected_cash"].get<double>(), 5000 + cashTotal, 0.001);
    EXPECT_NEAR(recon["closing_count"].get<double>(), 13000, 0.001);
    // Counted minus expected, so a surplus is positive: in the same example 13000 - 11000 = 2000.
    EXPECT_NEAR(recon["discrepancy"].get<double>(), 13000 - (5000 + cashTotal), 0.001);
    // Card sales count here and in the number of transactions, though not in the expected cash.
    // Three sales were posted, but the one on till_2 is left out, which gives 2.
    EXPECT_NEAR(recon["total_sales"].get<double>(), cashTotal + cardTotal, 0.001);
    EXPECT_EQ(recon["transaction_count"], 2);
    EXPECT_TRUE(recon["transaction_count"].is_number_integer());

    EXPECT_TRUE(m_sandbox.get(std::string("/api/cash-shifts/active/") + kBusinessId)
                    .json["shifts"]
                    .empty());
}

TEST_F(TillShiftTest, ClosedShiftCannotBeClosedAgainAndFreesTheTill) {
    const std::string shiftId = openShift("till_1", 0);
    const Json close{{"shift_id", shiftId}, {"closing_count", 0}, {"notes", "end of day"}};
    ASSERT_EQ(m_sandbox.post("/api/cash-shifts/close", close).status, 200);
    // The very same body is sent again, so only the state of the shift can cause the 409.
    const Reply again = m_sandbox.post("/api/cash-shifts/close", close);
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(again.json["success"], false);
    // Opening must succeed on the till just closed and give a new id, not revive the old shift.
    EXPECT_NE(openShift("till_1", 1000), shiftId);
}

TEST_F(TillShiftTest, CloseOfUnknownShiftIsRefused) {
    const Reply reply = m_sandbox.post(
        "/api/cash-shifts/close", {{"shift_id", "offline_1714555800000"}, {"closing_count", 0}});
    EXPECT_EQ(reply.status, 404);
    EXPECT_EQ(reply.json["error"], "Shift not found");
}

}  // namespace
}  // namespace sandbox_test
