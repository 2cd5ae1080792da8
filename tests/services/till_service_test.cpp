/*
 * Runs TillService against a sandbox back office in a child server and a real local database, so
 * each test sees both the HTTP exchange and the cached rows. Tills are fetched online and cached,
 * and the cache answers when the fetch fails; isOffline tells which way the last call went. Shifts
 * have no such fallback here: opening and closing report a failure, and listing gives an empty
 * list. Refusals are produced by injecting one prepared answer just before the call that should
 * meet it.
 */
#include "services/till_service.h"

#include <QCoroTask>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backoffice/api_service.h"
#include "support/database_fixture.h"
#include "support/database_wait.h"
#include "support/sandbox_server.h"
#include "utils/failure.h"

namespace {

using namespace std::chrono_literals;

const QString kBusiness = QStringLiteral("biz_freshmart");
const QString kCashier = QStringLiteral("staff_chidi");
const QString kNoInternet =
    QStringLiteral("No internet connection. Please check your network and try again.");
const QString kInvalidResponse =
    QStringLiteral("Invalid response from server. Please contact support.");

Config configFor(const QString& baseUrl) {
    Config config;
    config.baseUrl = baseUrl;
    config.requestTimeout = 10s;
    return config;
}

// The rows are active because getTills leaves inactive tills out of its result. The id is repeated
// in the name, so "till_a" gives "Till till_a".
JsonMap tillRow(const char* id, std::int64_t number) {
    return {{"id", id},
            {"name", std::string("Till ") + id},
            {"till_number", number},
            {"is_active", true}};
}

std::vector<QString> idsOf(const std::vector<Till>& tills) {
    std::vector<QString> ids;
    for (const Till& till : tills) {
        ids.push_back(till.id);
    }
    return ids;
}

// A status fault on the next request under the path, answering the given body.
JsonMap statusFault(const char* pathPrefix, int status, const char* body) {
    // With a count of 1 the fault is spent by the call under test, and later requests get the
    // sandbox's own answers again. A status of 200 puts the refusal in the body alone.
    return {{"mode", "status"}, {"count", 1},   {"path_prefix", pathPrefix},
            {"status", status}, {"body", body}, {"content_type", "application/json"}};
}

class TillServiceTest : public DatabaseFixture {
protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        // Requests logged before the test body would otherwise show up in bodiesSentTo, whose
        // results are compared as whole lists.
        m_sandbox.clearReceivedRequests();
    }

    // The bodies of the received requests to the path, oldest first.
    std::vector<std::string> bodiesSentTo(const std::string& path) {
        std::vector<std::string> bodies;
        for (const JsonMap& request : m_sandbox.receivedRequests()) {
            // The path is compared whole and holds no query; the sandbox logs that apart, under
            // "query_string".
            if (request.at("path") == path) {
                bodies.push_back(request.at("body").get<std::string>());
            }
        }
        return bodies;
    }

    // Declaration order matters: the API client needs the running sandbox's address, and the
    // service needs the client. Destruction goes the other way, so the sandbox outlives both.
    // These are built before SetUp runs.
    SandboxServer m_sandbox{sandboxExecutable()};
    ApiService m_api{configFor(m_sandbox.baseUrl())};
    TillService m_service{m_api, db()};
};

TEST_F(TillServiceTest, OnlineCachesEveryTillAndReturnsTheActiveOnes) {
    const std::vector<Till> tills = syncWait(m_service.getTills(kBusiness, kCashier));

    EXPECT_EQ(idsOf(tills), (std::vector<QString>{"till_1", "till_2"}));
    EXPECT_FALSE(m_service.isOffline());
    // All three tills are cached though only two are returned. Ordered by id, index 2 is till_3,
    // the inactive one, stored with is_active as the integer 0.
    const std::vector<JsonMap> cached = rows("SELECT id, is_active FROM tills_cache ORDER BY id");
    ASSERT_EQ(cached.size(), 3U);
    EXPECT_EQ(cached[2].at("id"), "till_3");
    EXPECT_EQ(cached[2].at("is_active"), 0);
    const JsonMap request = m_sandbox.receivedRequests().back();
    EXPECT_EQ(request.at("query_string"), "business_id=biz_freshmart&staff_id=staff_chidi");
}

TEST_F(TillServiceTest, UnreachableBackOfficeServesTheCacheByTillNumber) {
    // Stored in the order 3, 1, 2, so handing the rows back as inserted would put till_c first and
    // fail.
    syncWait(db().cacheTills(kBusiness,
                             {tillRow("till_c", 3), tillRow("till_a", 1), tillRow("till_b", 2)}));
    m_sandbox.stop();

    const std::vector<Till> tills = syncWait(m_service.getTills(kBusiness, kCashier));

    EXPECT_EQ(idsOf(tills), (std::vector<QString>{"till_a", "till_b", "till_c"}));
    EXPECT_TRUE(m_service.isOffline());

    // The flag follows the last call: with nothing cached the client's failure passes on.
    EXPECT_EQ(failureOf(m_service.getTills(QStringLiteral("biz_other"), kCashier)), kNoInternet);
    EXPECT_FALSE(m_service.isOffline());
}

TEST_F(TillServiceTest, RefusalWithCachedTillsServesTheCache) {
    syncWait(db().cacheTills(kBusiness, {tillRow("till_a", 1)}));
    // The back office does answer here, yet the result is the same as with no connection: the
    // cached tills are served and isOffline turns true.
    m_sandbox.injectFault(statusFault("/api/tills", 403, R"({"success":false})"));

    const std::vector<Till> tills = syncWait(m_service.getTills(kBusiness, kCashier));

    EXPECT_EQ(idsOf(tills), (std::vector<QString>{"till_a"}));
    EXPECT_TRUE(m_service.isOffline());
}

TEST_F(TillServiceTest, RefusalWithEmptyCacheReportsTheBackOfficeMessage) {
    struct Case {
        const char* body;
        QString message;
    };
    // Nothing is cached in this test, so the failure has to surface. The cases are a refusal with
    // its own text, a refusal without one, which gets the default text, and a success whose
    // "tills" is an object instead of a list.
    const std::vector<Case> cases = {
        {R"({"success":false,"error":"Staff member is inactive"})", "Staff member is inactive"},
        {R"({"success":false})", "Failed to load tills"},
        {R"({"success":true,"tills":{"id":"till_1"}})", kInvalidResponse},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.body);
        m_sandbox.injectFault(statusFault("/api/tills", 200, test.body));
        EXPECT_EQ(failureOf(m_service.getTills(kBusiness, kCashier)), test.message);
        EXPECT_FALSE(m_service.isOffline());
    }
    // A row cached by one round would also have spoiled the next, which would then serve the cache
    // instead of failing.
    EXPECT_TRUE(rows("SELECT id FROM tills_cache").empty());
}

TEST_F(TillServiceTest, ActiveShiftsListTheOpenShiftsOrNothingOnRefusal) {
    const CashShift opened =
        syncWait(m_service.openShift(kBusiness, kCashier, QStringLiteral("till_2"), 2500.0));

    const std::vector<CashShift> shifts = syncWait(m_service.getActiveShifts(kBusiness));
    ASSERT_EQ(shifts.size(), 1U);
    EXPECT_EQ(shifts[0].id, opened.id);
    EXPECT_EQ(shifts[0].tillId, "till_2");
    // The name comes with the list of active shifts; the shift returned by openShift has none.
    EXPECT_EQ(shifts[0].staffName, QStringLiteral("Chidi Eze"));
    EXPECT_DOUBLE_EQ(shifts[0].openingFloat, 2500.0);

    // Unlike getTills with an empty cache, a refusal here raises no failure: the caller can't tell
    // it from a business without open shifts.
    m_sandbox.injectFault(statusFault("/api/cash-shifts/active", 200, R"({"success":false})"));
    EXPECT_TRUE(syncWait(m_service.getActiveShifts(kBusiness)).empty());
}

TEST_F(TillServiceTest, OpenShiftSendsTheFieldsInOrderAndStampsTheTerminalClock) {
    const CashShift shift =
        syncWait(m_service.openShift(kBusiness, kCashier, QStringLiteral("till_1"), 5000.0));

    EXPECT_FALSE(shift.id.isEmpty());
    EXPECT_EQ(shift.tillId, "till_1");
    EXPECT_DOUBLE_EQ(shift.openingFloat, 5000.0);
    // The request body checked below carries no opening time.
    EXPECT_EQ(shift.openedAt.toIsoText(), "2024-05-01T09:30:00.000");
    EXPECT_FALSE(shift.staffName.has_value());
    // Compared as text, so the field order and the ".0" of 5000.0 count, and a second post to the
    // path would fail the test too.
    EXPECT_EQ(bodiesSentTo("/api/cash-shifts/open"),
              (std::vector<std::string>{R"({"business_id":"biz_freshmart","till_id":"till_1",)"
                                        R"("staff_id":"staff_chidi","opening_float":5000.0})"}));
}

TEST_F(TillServiceTest, OpenShiftRefusals) {
    syncWait(m_service.openShift(kBusiness, kCashier, QStringLiteral("till_1"), 0.0));
    // Another cashier tries the same till, so it is the till that is taken. Only part of the
    // message is checked, and -1 is what indexOf gives when the text is absent.
    EXPECT_NE(failureOf(m_service.openShift(kBusiness, QStringLiteral("staff_amaka"),
                                            QStringLiteral("till_1"), 100.0))
                  .indexOf(QStringLiteral("already has an open shift")),
              -1);

    // Only a real boolean true counts as success; the string "yes" is a refusal, and without an
    // "error" text it gets the default message.
    m_sandbox.injectFault(statusFault("/api/cash-shifts/open", 200, R"({"success":"yes"})"));
    EXPECT_EQ(failureOf(m_service.openShift(kBusiness, kCashier, QStringLiteral("till_2"), 0.0)),
              "Failed to open shift");

    // Success is granted here but the shift id is a number instead of text, so the answer is
    // rejected as malformed. Till_2 keeps the open shift on till_1 out of the picture.
    m_sandbox.injectFault(
        statusFault("/api/cash-shifts/open", 200, R"({"success":true,"shift_id":42})"));
    EXPECT_EQ(failureOf(m_service.openShift(kBusiness, kCashier, QStringLiteral("till_2"), 0.0)),
              kInvalidResponse);
}

TEST_F(TillServiceTest, CloseShiftReturnsTheReconciliation) {
    const CashShift shift =
        syncWait(m_service.openShift(kBusiness, kCashier, QStringLiteral("till_1"), 5000.0));

    // The optional notes come first in the call but last in the body.
    const Reconciliation reconciliation =
        syncWait(m_service.closeShift(std::nullopt, shift.id, 4800.5));

    // With no sales, the expected cash is the opening float: 4800.5 counted - 5000 expected =
    // -199.5, negative when cash is short. The amounts are texts without trailing zeros.
    EXPECT_EQ(reconciliation.expectedCash, QStringLiteral("5000"));
    EXPECT_EQ(reconciliation.closingCount, QStringLiteral("4800.5"));
    EXPECT_EQ(reconciliation.discrepancy, QStringLiteral("-199.5"));
    // Missing notes are sent as an explicit null, not left out. The shift id is spliced in because
    // it is only known once the shift is open.
    EXPECT_EQ(bodiesSentTo("/api/cash-shifts/close"),
              (std::vector<std::string>{"{\"shift_id\":\"" + shift.id.toStdString() +
                                        R"(","closing_count":4800.5,"notes":null})"}));
}

TEST_F(TillServiceTest, CloseShiftRefusals) {
    const CashShift shift =
        syncWait(m_service.openShift(kBusiness, kCashier, QStringLiteral("till_1"), 0.0));
    syncWait(m_service.closeShift(QStringLiteral("counted twice"), shift.id, 0.0));

    // The shift is already closed, so the sandbox itself refuses; the test asks only that some
    // message reaches the caller.
    EXPECT_FALSE(failureOf(m_service.closeShift(std::nullopt, shift.id, 0.0)).isEmpty());

    m_sandbox.injectFault(statusFault("/api/cash-shifts/close", 200, R"({"success":false})"));
    EXPECT_EQ(failureOf(m_service.closeShift(std::nullopt, shift.id, 0.0)),
              "Failed to close shift");

    // An array stands where the reconciliation object belongs, so even a successful close is
    // reported as an invalid response.
    m_sandbox.injectFault(
        statusFault("/api/cash-shifts/close", 200, R"({"success":true,"reconciliation":[]})"));
    EXPECT_EQ(failureOf(m_service.closeShift(std::nullopt, shift.id, 0.0)), kInvalidResponse);
}

}  // namespace
