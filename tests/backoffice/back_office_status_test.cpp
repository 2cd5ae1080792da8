// Whether the back office answers, as the terminal finds out from its own requests and from
// the checks it makes while the back office is silent.
#include "backoffice/back_office_status.h"

#include <QSignalSpy>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/database_wait.h"
#include "support/holding_relay.h"
#include "support/sandbox_server.h"
#include "support/wait_for.h"
#include "utils/failure.h"

namespace {

using namespace std::chrono_literals;

const BackOfficeChecks kQuickChecks{200ms, 1s};

// The message a request fails with, once it does; empty when it succeeds.
QCoro::Task<QString> failureMessage(QCoro::Task<JsonMap> request) {
    try {
        co_await std::move(request);
    } catch (const Failure& failure) {
        co_return failure.message();
    }
    co_return QString();
}

Config configFor(const QString& baseUrl) {
    Config config;
    config.baseUrl = baseUrl;
    config.requestTimeout = 10s;
    return config;
}

class BackOfficeStatusTest : public ::testing::Test {
protected:
    // The check requests the sandbox received, and how many of them it held unanswered.
    struct Checks {
        int received = 0;
        int silenced = 0;
    };

    Checks checksReceived() {
        Checks checks;
        for (const JsonMap& request : m_sandbox.receivedRequests()) {
            if (request.at("path") == "/api/app/version") {
                ++checks.received;
                checks.silenced += request.at("silenced") == true ? 1 : 0;
            }
        }
        return checks;
    }

    void clearFaults() { m_sandbox.control("POST", QStringLiteral("/__control/faults/clear")); }

    SandboxServer m_sandbox{sandboxExecutable()};
};

// A refusal, however unwelcome, is an answer; a connection that closes or a request that
// times out is none.
TEST_F(BackOfficeStatusTest, OnlyARequestWithoutAnAnswerMakesItUnreachable) {
    struct Case {
        const char* name;
        JsonMap fault;
        bool unreachable;
        QString failure;
    };
    const std::vector<Case> cases = {
        {"refusal", {{"mode", "status"}, {"status", 503}}, false, {}},
        {"HTML page", {{"mode", "html"}}, false, {}},
        {"connection closed",
         {{"mode", "drop"}, {"count", 5}},
         true,
         "No internet connection. Please check your network and try again."},
        {"silence", {{"mode", "silent"}}, true, "Network error: The request timed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ApiService api(configFor(m_sandbox.baseUrl()));
        BackOfficeStatus status(api, kQuickChecks);
        JsonMap fault = c.fault;
        fault["path_prefix"] = "/api/tills";
        m_sandbox.injectFault(fault);

        EXPECT_FALSE(failureOf(api.get(QStringLiteral("/tills"), {}, 500ms)).isEmpty());

        EXPECT_EQ(status.isUnreachable(), c.unreachable);
        EXPECT_EQ(status.failure(), c.failure);
        EXPECT_EQ(status.isWorthWaitingFor(), !c.unreachable);
        clearFaults();
    }
}

TEST_F(BackOfficeStatusTest, ChecksWhileSilentAndSeesTheBackOfficeReturn) {
    ApiService api(configFor(m_sandbox.baseUrl()));
    BackOfficeStatus status(api, kQuickChecks);
    QSignalSpy changes(&status, &BackOfficeStatus::reachabilityChanged);
    m_sandbox.injectFault({{"mode", "silent"}});

    EXPECT_FALSE(failureOf(api.get(QStringLiteral("/tills"), {}, 500ms)).isEmpty());
    ASSERT_TRUE(status.isUnreachable());
    EXPECT_EQ(changes.count(), 1);

    // Checks go on in the background while it stays silent, one after the other.
    ASSERT_TRUE(waitFor([&] { return checksReceived().silenced >= 2; }));
    EXPECT_TRUE(status.isUnreachable());
    EXPECT_EQ(changes.count(), 1);

    clearFaults();
    ASSERT_TRUE(waitFor([&] { return !status.isUnreachable(); }));
    EXPECT_EQ(changes.count(), 2);
    EXPECT_TRUE(status.failure().isEmpty());

    // Answering, it is left alone.
    m_sandbox.clearReceivedRequests();
    EXPECT_TRUE(syncWait(status.answersNow()));
    EXPECT_EQ(checksReceived().received, 0);
}

// Work in the background asks first whether it answers: while it is unreachable, a check
// says so, and the answer comes as soon as the check has one.
TEST_F(BackOfficeStatusTest, AnswersNowAsksACheckWhileUnreachable) {
    ApiService api(configFor(m_sandbox.baseUrl()));
    BackOfficeStatus status(api, BackOfficeChecks{1h, 1s});
    m_sandbox.injectFault({{"mode", "silent"}});
    EXPECT_FALSE(failureOf(api.get(QStringLiteral("/tills"), {}, 500ms)).isEmpty());
    ASSERT_TRUE(status.isUnreachable());

    EXPECT_FALSE(syncWait(status.answersNow()));
    EXPECT_EQ(checksReceived().silenced, 1);

    clearFaults();
    EXPECT_TRUE(syncWait(status.answersNow()));
    EXPECT_FALSE(status.isUnreachable());
}

// A request held by a silent network may fail long after the back office has answered a
// newer one: the newer answer stands, so that the header does not flicker back to offline.
TEST_F(BackOfficeStatusTest, AFailureOlderThanAnAnswerChangesNothing) {
    HoldingRelay relay(m_sandbox.port());
    relay.hold("/api/vouchers/validate");
    ApiService api(configFor(relay.baseUrl()));
    BackOfficeStatus status(api, kQuickChecks);

    // A post: Qt would send a get again when its connection closes, never a post.
    JsonMap voucher{{"business_id", "biz_freshmart"}, {"code", "SAVE500"}, {"subtotal", 5000.0}};
    QCoro::Task<QString> older =
        failureMessage(api.post(QStringLiteral("/vouchers/validate"), voucher));
    ASSERT_TRUE(waitFor([&] { return relay.heldCount() == 1; }));
    ApiService::QueryParams params{{QStringLiteral("platform"), QStringLiteral("linux")}};
    EXPECT_EQ(syncWait(api.get(QStringLiteral("/app/version"), params)).at("success"), true);

    relay.dropHeld();
    EXPECT_FALSE(syncWait(std::move(older)).isEmpty());
    EXPECT_FALSE(status.isUnreachable());
}

}  // namespace
