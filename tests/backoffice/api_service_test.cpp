/*
 * Runs ApiService against two kinds of test server and checks both what its callers receive and
 * what goes over the wire. The sandbox server answers like the back office and can be told to
 * misbehave; the bare socket server sends the bytes a test gives it and records the requests it
 * gets. A test sets its fault or answer first, points a service at the server through configFor,
 * then lets answerOf or failureOf run the coroutine to its end and return a plain value. For long
 * answers piecesOf does the same while a second thread empties an AnswerPipe. The last groups
 * cover certificate checks and the validation of a Config before any request is made.
 */
#include "backoffice/api_service.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cctype>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "backoffice/answer_pipe.h"
#include "support/raw_http_server.h"
#include "support/sandbox_server.h"
#include "support/test_certificate.h"
#include "utils/failure.h"

namespace {

using namespace std::chrono_literals;

// These texts are spelled out here instead of being taken from the service, so a change of wording
// there makes the tests fail until it is repeated here.
const QString kNoInternet =
    QStringLiteral("No internet connection. Please check your network and try again.");
const QString kInvalidResponse =
    QStringLiteral("Invalid response from server. Please contact support.");

// The default limit of 10 seconds leaves a local server ample time, so a test about another
// failure does not end in a time-out by accident; the time limit test passes 300 ms instead.
Config configFor(const QString& baseUrl, std::chrono::milliseconds timeout = 10s) {
    Config config;
    config.baseUrl = baseUrl;
    config.requestTimeout = timeout;
    return config;
}

// What became of one request. The presence of the answer tells success from failure, not an empty
// failure text, so a Failure with an empty message still counts as failed.
struct Outcome {
    std::optional<JsonMap> answer;
    QString failure;
};

// QCoro 0.8's waitFor never returns when the task throws, so the failure is caught inside.
QCoro::Task<Outcome> outcomeOf(QCoro::Task<JsonMap> task) {
    Outcome outcome;
    try {
        // Only Failure is turned into a value here. An exception of another type would leave this
        // coroutine too and bring back the wait that does not return.
        outcome.answer = co_await std::move(task);
    } catch (const Failure& failure) {
        outcome.failure = failure.message();
    }
    co_return outcome;
}

// The answer of a request that must succeed.
JsonMap answerOf(QCoro::Task<JsonMap> task) {
    // waitFor runs an event loop on this thread until the task is done, which is what lets the
    // network replies and timers of the request be handled while the test stands still here.
    const Outcome outcome = QCoro::waitFor(outcomeOf(std::move(task)));
    if (!outcome.answer) {
        ADD_FAILURE() << "request failed with " << outcome.failure.toStdString();
        // ADD_FAILURE records the error but lets the test go on, so something must be returned; an
        // empty object avoids reading an empty optional, and a later at("success") on it throws
        // instead of passing.
        return JsonMap::object();
    }
    return *outcome.answer;
}

// The failure message of a request that must fail.
QString failureOf(QCoro::Task<JsonMap> task) {
    const Outcome outcome = QCoro::waitFor(outcomeOf(std::move(task)));
    if (outcome.answer) {
        // After an unexpected success the returned text is empty, so the comparison in the calling
        // test fails as well.
        ADD_FAILURE() << "request succeeded with " << outcome.answer->dump();
    }
    return outcome.failure;
}

// GoogleTest prints a std::string readably in a failed comparison and accepts it in its <<
// messages, which is why the tests pass QString values through here.
std::string text(const QString& value) {
    return value.toStdString();
}

// The counterpart of outcomeOf for a task without a result: an empty string stands for success, so
// callers test it with isEmpty().
QCoro::Task<QString> failureOfTask(QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (const Failure& failure) {
        co_return failure.message();
    }
    co_return QString();
}

// A long answer as a reader on a thread of its own takes it, piece by piece, as the catalogue's
// reader does.
struct PiecesOutcome {
    // The pieces joined in the order they were taken. After a failure, or when the reader gave up,
    // it holds just the part taken until then.
    QByteArray text;
    // The request's failure, and the reader's.
    QString failure;
    // Kept apart from the request's failure because the two arrive by different ways: the request
    // throws from the awaited task, the reader from take() on its own thread.
    QString readerFailure;
};

// The reader gives up after `piecesWanted` pieces when it is set.
PiecesOutcome piecesOf(ApiService& api, std::optional<int> piecesWanted = std::nullopt) {
    // Shared ownership, because the reader thread holds a copy of its own and the request is
    // handed one too; neither depends on the other to keep the pipe alive.
    const auto pipe = std::make_shared<AnswerPipe>();
    PiecesOutcome outcome;
    // The reader needs its own thread because this one is busy in waitFor below, bringing the
    // bytes in. The thread writes text and readerFailure while this one writes failure: separate
    // members, and nobody reads them before the join.
    std::thread reader([&outcome, pipe, piecesWanted] {
        try {
            int taken = 0;
            // An empty piece marks the end of the answer and stops the loop.
            for (QByteArray piece = pipe->take(); !piece.isEmpty(); piece = pipe->take()) {
                outcome.text += piece;
                // Without piecesWanted the count is skipped and the reader takes everything. With
                // 2, the first piece makes taken 1 and the loop goes on; the second makes it 2, so
                // the pipe is abandoned and the thread ends with both pieces in text.
                if (piecesWanted && ++taken == *piecesWanted) {
                    pipe->abandon();
                    return;
                }
            }
        } catch (const Failure& failure) {
            // An exception leaving a thread's function would end the whole test program through
            // std::terminate, so the failure is stored for the test to compare.
            outcome.readerFailure = failure.message();
        }
    });
    outcome.failure =
        QCoro::waitFor(failureOfTask(api.getInPieces(QStringLiteral("/x"), {}, pipe)));
    // The join must come before the return: the thread writes into the local outcome, and
    // destroying a std::thread that is still joinable terminates the program.
    reader.join();
    return outcome;
}

// GoogleTest wants names of parameterised tests to be unique and made of letters, digits and
// underscores, so the name field of each table row has to keep to that.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& test) {
    return test.param.name;
}

// A test name from a URL: letters and digits kept, everything else "_".
template <typename Case>
std::string urlCaseName(const ::testing::TestParamInfo<Case>& test) {
    std::string name = std::to_string(test.index) + "_";
    for (const char c : std::string(test.param.baseUrl)) {
        // std::isalnum is undefined for negative values, which a plain char can hold, hence the
        // cast.
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

// --- Answers as the back office sends them, over the sandbox -------------------------------

class ApiServiceSandboxTest : public ::testing::Test {
protected:
    // Lets the finished services' network managers go, closing their kept-alive connections,
    // so that the sandbox stops at once.
    void TearDown() override {
        // deleteLater only posts an event, and no event loop is running any more once the test
        // body has ended, so the deletions are delivered by hand, for all receivers. TearDown runs
        // before the fixture's members are destroyed, so m_sandbox is still up at this point.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // GoogleTest builds a new fixture for each test, so each one gets its own sandbox, and
    // injected faults or recorded requests do not carry over.
    SandboxServer m_sandbox{sandboxExecutable()};
};

TEST_F(ApiServiceSandboxTest, GetAndPostReturnTheAnswerObject) {
    ApiService api(configFor(m_sandbox.baseUrl()));

    const JsonMap products =
        answerOf(api.get(QStringLiteral("/products"),
                         {{QStringLiteral("business_id"), QStringLiteral("biz_freshmart")}}));
    EXPECT_EQ(products.at("success"), true);
    // empty() is true for null as well as for an empty list, so this asks for at least one
    // product.
    EXPECT_FALSE(products.at("products").empty());

    const JsonMap login = answerOf(
        api.post(QStringLiteral("/auth/staff-login"), {{"business_email", "demo@freshmart.example"},
                                                       {"staff_name", "Chidi Eze"},
                                                       {"password", "cashier456"}}));
    EXPECT_EQ(login.at("success"), true);
    EXPECT_EQ(login.at("staff").at("id"), "staff_chidi");
}

// One misbehaviour of the sandbox and the complete failure text it must lead to. The fault lacks
// its path prefix, which the test adds.
struct FaultCase {
    const char* name;
    JsonMap fault;
    QString message;
};

class ApiServiceFaultTest : public ApiServiceSandboxTest,
                            public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ApiServiceFaultTest, FailsWithTheMessageOfItsKind) {
    // GetParam() gives a const reference, so the fault is copied before the prefix goes in. The
    // prefix starts with /api because the base URL already carries that part, while the path given
    // to get() does not.
    JsonMap fault = GetParam().fault;
    fault["path_prefix"] = "/api/tills";
    m_sandbox.injectFault(fault);
    ApiService api(configFor(m_sandbox.baseUrl()));

    EXPECT_EQ(text(failureOf(api.get(QStringLiteral("/tills"),
                                     {{QStringLiteral("business_id"), QStringLiteral("b")}}))),
              text(GetParam().message));
}

// The rows fix the order of the checks. A 404 with the body "Not Found" gives the invalid response
// text and not "Request failed", because the body is parsed before the status counts. With a 422,
// {"error":{"code":7}} gives the text {"code":7}, while a null error is treated like a missing
// one. The body [1,2] parses well and comes with status 200, yet is refused because it is not an
// object.
INSTANTIATE_TEST_SUITE_P(
    Answers, ApiServiceFaultTest,
    ::testing::Values(
        FaultCase{"HtmlPageWithStatus200",
                  {{"mode", "html"}, {"status", 200}},
                  QStringLiteral("Server returned HTML (200). Check that baseUrl is correct and "
                                 "the API endpoint exists.")},
        FaultCase{"RefusalCarriesItsOwnErrorText",
                  {{"mode", "status"},
                   {"status", 401},
                   {"body", R"({"success":false,"error":"Invalid staff credentials"})"}},
                  QStringLiteral("Invalid staff credentials")},
        FaultCase{"ErrorWithoutTextIsRequestFailed",
                  {{"mode", "status"}, {"status", 500}, {"body", "{}"}},
                  QStringLiteral("Request failed")},
        FaultCase{"NullErrorIsRequestFailed",
                  {{"mode", "status"}, {"status", 409}, {"body", R"({"error":null})"}},
                  QStringLiteral("Request failed")},
        FaultCase{"NonTextErrorIsItsJson",
                  {{"mode", "status"}, {"status", 422}, {"body", R"({"error":{"code":7}})"}},
                  QStringLiteral(R"({"code":7})")},
        FaultCase{"PlainTextIsParsedBeforeTheStatus",
                  {{"mode", "status"},
                   {"status", 404},
                   {"body", "Not Found"},
                   {"content_type", "text/plain"}},
                  kInvalidResponse},
        FaultCase{"SuccessThatIsNotAnObject",
                  {{"mode", "status"}, {"status", 200}, {"body", "[1,2]"}},
                  QStringLiteral("Network error: The server's answer is not a JSON object")}),
    caseName<FaultCase>);

TEST_F(ApiServiceSandboxTest, AnswerThatNeverCompletesFailsAtTheTimeLimit) {
    m_sandbox.injectFault({{"mode", "silent"}, {"path_prefix", "/api/tills"}});
    ApiService api(configFor(m_sandbox.baseUrl(), 300ms));

    // Just the beginning and the words "timed out" are checked, so the rest of the message may
    // change without breaking this test.
    const QString message = failureOf(api.get(QStringLiteral("/tills")));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Network error: "))) << text(message);
    EXPECT_TRUE(message.contains(QStringLiteral("timed out"))) << text(message);
}

// The fault covers 5 requests although get() is called once; otherwise an automatic resend could
// reach a healthy sandbox and turn the expected failure into an answer.
TEST_F(ApiServiceSandboxTest, ConnectionClosedWithoutAnAnswerIsNoInternet) {
    // Qt resends a GET on its own when the connection closes before any answer byte; every
    // resend is dropped too.
    m_sandbox.injectFault({{"mode", "drop"}, {"count", 5}, {"path_prefix", "/api/tills"}});
    ApiService api(configFor(m_sandbox.baseUrl()));

    EXPECT_EQ(text(failureOf(api.get(QStringLiteral("/tills")))), text(kNoInternet));
}

// A POST reaches the back office at most once: a connection closed before the answer, fresh
// or kept alive from an earlier exchange, fails the request instead of sending it again.
TEST_F(ApiServiceSandboxTest, DroppedPostArrivesOnceAndFailsAsNoInternet) {
    const std::vector<std::pair<QString, JsonMap>> posts = {
        {QStringLiteral("/auth/staff-login"),
         {{"business_email", "demo@freshmart.example"},
          {"staff_name", "Chidi Eze"},
          {"password", "cashier456"}}},
        {QStringLiteral("/cash-shifts/open"),
         {{"business_id", "biz_freshmart"},
          {"till_id", "till_1"},
          {"staff_id", "staff_chidi"},
          {"opening_float", 0.0}}},
        {QStringLiteral("/cash-shifts/close"),
         {{"shift_id", "shf_none"}, {"closing_count", 0.0}, {"notes", nullptr}}},
        {QStringLiteral("/vouchers/validate"),
         {{"business_id", "biz_freshmart"}, {"code", "SAVE500"}, {"subtotal", 2500.0}}},
        {QStringLiteral("/sales/checkout"), {{"business_id", "biz_freshmart"}}},
    };
    ApiService api(configFor(m_sandbox.baseUrl()));
    // In the first round the request before each post, if there was one, ended in a dropped
    // connection, so the post opens a new one. In the second round a GET succeeds just before each
    // post and leaves its connection open for reuse.
    for (const bool keptAlive : {false, true}) {
        for (const auto& [path, body] : posts) {
            SCOPED_TRACE(text(path) + (keptAlive ? " on a kept-alive connection" : ""));
            if (keptAlive) {
                answerOf(api.get(QStringLiteral("/app/version"),
                                 {{QStringLiteral("platform"), QStringLiteral("windows")}}));
            }
            // Each path is posted in both rounds, so without this the second round would find the
            // request of the first as well and count 2. It also comes after the GET, leaving just
            // the post in the list.
            m_sandbox.clearReceivedRequests();
            const std::string fullPath = "/api" + text(path);
            // The fault is injected after the GET and limited to the path of the post. Its count
            // is higher than needed on purpose: a post sent again would be dropped again and show
            // up as a second arrival.
            m_sandbox.injectFault({{"mode", "drop"}, {"count", 5}, {"path_prefix", fullPath}});

            EXPECT_EQ(text(failureOf(api.post(path, body))), text(kNoInternet));

            int arrived = 0;
            for (const JsonMap& request : m_sandbox.receivedRequests()) {
                arrived += request.at("path") == fullPath ? 1 : 0;
            }
            EXPECT_EQ(arrived, 1);
            // A single post uses one of the 5 drops, so the rest are removed before the next post
            // injects its own fault.
            m_sandbox.control("POST", QStringLiteral("/__control/faults/clear"));
        }
    }
}

TEST_F(ApiServiceSandboxTest, StoppedServerMeansNoInternetUntilItIsBack) {
    // The same service is used before and after the stop, which shows that one failure does not
    // stick to it. Its base URL was read before the stop, so the restarted sandbox has to answer
    // at that same address.
    ApiService api(configFor(m_sandbox.baseUrl()));
    m_sandbox.stop();

    EXPECT_EQ(text(failureOf(api.get(QStringLiteral("/app/version")))), text(kNoInternet));

    m_sandbox.restart();
    const JsonMap answer = answerOf(api.get(
        QStringLiteral("/app/version"), {{QStringLiteral("platform"), QStringLiteral("windows")}}));
    // value() gives false when the key is missing, so a wrong answer fails the check instead of
    // throwing.
    EXPECT_EQ(answer.value("success", false), true);
}

TEST_F(ApiServiceSandboxTest, RequestOutlivesTheServiceThatStartedIt) {
    // With "hold" the sandbox keeps the answer back until releaseHeld(), which lets the test
    // decide that the service is gone before the answer comes.
    m_sandbox.injectFault({{"mode", "status"},
                           {"status", 200},
                           {"hold", true},
                           {"path_prefix", "/api/app"},
                           {"content_type", "application/json"},
                           {"body", R"({"success":true})"}});
    // Declared outside the block, and optional because it has no task yet, so that the task
    // survives the service created inside.
    std::optional<QCoro::Task<JsonMap>> task;
    {
        ApiService api(configFor(m_sandbox.baseUrl()));
        // A QCoro::Task starts running when it is called, not when it is awaited, so the request
        // is already under way when the service is destroyed at the end of the block.
        task = api.get(QStringLiteral("/app/version"),
                       {{QStringLiteral("platform"), QStringLiteral("windows")}});
    }
    // qWaitFor handles events until the request has arrived or its time is up. Without this wait
    // the release below could come before there is anything to release.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_sandbox.receivedRequests().size() == 1; }));
    m_sandbox.releaseHeld();
    EXPECT_EQ(answerOf(std::move(*task)).at("success"), true);
}

// Names under .invalid are reserved and do not resolve, so this fails at the name lookup and needs
// no server.
TEST(ApiServiceHostTest, UnresolvableHostMeansNoInternet) {
    ApiService api(configFor(QStringLiteral("https://nonexistent.invalid/api")));

    EXPECT_EQ(text(failureOf(api.get(QStringLiteral("/tills")))), text(kNoInternet));
}

// --- Bytes on the wire, both ways, over a bare socket --------------------------------------

struct DecodeCase {
    const char* name;
    QByteArray contentType;
    QByteArray body;
    // The "name" value of a successful answer, or the failure message.
    std::optional<QString> nameValue;
    // Read only when nameValue is unset; the rows with a name leave it empty.
    QString failure;
};

class ApiServiceDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(ApiServiceDecodeTest, DecodesByTheNamedCharsetStrictly) {
    RawHttpServer server;
    server.setAnswer(RawHttpServer::answer(200, GetParam().contentType, GetParam().body));
    ApiService api(configFor(server.baseUrl()));

    if (GetParam().nameValue) {
        const JsonMap answer = answerOf(api.get(QStringLiteral("/x")));
        // The JSON text is UTF-8 whatever charset the bytes on the wire had, so it can be compared
        // directly with the UTF-8 form of the expected name.
        EXPECT_EQ(answer.at("name").get<std::string>(), text(*GetParam().nameValue));
    } else {
        EXPECT_EQ(text(failureOf(api.get(QStringLiteral("/x")))), text(GetParam().failure));
    }
}

// A long answer read in pieces comes out as get() reads it: the same text, or the same failure
// for the request and its reader; a body that is not UTF-8 is left to the reader's JSON parser.
TEST_P(ApiServiceDecodeTest, InPiecesReadsAsGetDoes) {
    RawHttpServer server;
    server.setAnswer(RawHttpServer::answer(200, GetParam().contentType, GetParam().body));
    ApiService api(configFor(server.baseUrl()));

    const PiecesOutcome outcome = piecesOf(api);
    // The last argument makes parse return a discarded value for malformed text instead of
    // throwing, which the checks below rely on.
    const JsonMap parsed = JsonMap::parse(outcome.text.toStdString(), nullptr, false);
    if (GetParam().nameValue) {
        EXPECT_TRUE(outcome.failure.isEmpty()) << text(outcome.failure);
        ASSERT_TRUE(parsed.is_object());
        EXPECT_EQ(parsed.at("name").get<std::string>(), text(*GetParam().nameValue));
    } else if (outcome.failure.isEmpty()) {
        // Reached when the request went through although get() would fail. That is allowed just
        // for a row that expects the invalid response text, and the collected text must then be
        // refused by the parser.
        EXPECT_EQ(text(GetParam().failure), text(kInvalidResponse));
        EXPECT_TRUE(parsed.is_discarded());
    } else {
        EXPECT_EQ(text(outcome.failure), text(GetParam().failure));
        EXPECT_EQ(text(outcome.readerFailure), text(GetParam().failure));
    }
}

// The letter é is the two bytes C3 A9 in UTF-8 but the single byte E9 in Latin-1, so the rows show
// which decoding was chosen. E9 followed by a quote is not valid UTF-8, which makes the second row
// malformed, while the same bytes are read well under the Latin-1 rows. When adding a row, note
// that a \x escape swallows every hex digit after it, so a letter from a to f must not follow
// directly.
INSTANTIATE_TEST_SUITE_P(
    Charsets, ApiServiceDecodeTest,
    ::testing::Values(
        DecodeCase{"JsonWithoutCharsetIsUtf8",
                   "application/json",
                   QByteArrayLiteral("{\"name\":\"Caf\xC3\xA9 \xE2\x82\xA6\"}"),
                   QStringLiteral(u"Café ₦"),
                   {}},
        DecodeCase{"InvalidUtf8IsMalformed", "application/json",
                   QByteArrayLiteral("{\"name\":\"Caf\xE9\"}"), std::nullopt, kInvalidResponse},
        DecodeCase{"NamedLatin1",
                   "application/json; charset=ISO-8859-1",
                   QByteArrayLiteral("{\"name\":\"Caf\xE9\"}"),
                   QStringLiteral(u"Café"),
                   {}},
        DecodeCase{"OtherTypeWithoutCharsetIsLatin1",
                   "text/plain",
                   QByteArrayLiteral("{\"name\":\"Caf\xE9\"}"),
                   QStringLiteral(u"Café"),
                   {}},
        DecodeCase{"NamedUtf8OnOtherType",
                   "text/plain; charset=\"utf-8\"",
                   QByteArrayLiteral("{\"name\":\"Caf\xC3\xA9\"}"),
                   QStringLiteral(u"Café"),
                   {}},
        DecodeCase{"UndecodableCharsetIsLatin1",
                   "application/json; charset=windows-1252",
                   QByteArrayLiteral("{\"name\":\"Caf\xE9\"}"),
                   QStringLiteral(u"Café"),
                   {}},
        DecodeCase{"UsAsciiIsLatin1",
                   "application/json; charset=us-ascii",
                   QByteArrayLiteral("{\"name\":\"Caf\xE9\"}"),
                   QStringLiteral(u"Café"),
                   {}},
        DecodeCase{"HtmlAfterWhiteSpace", "text/html", QByteArrayLiteral(" \r\n\t<html></html>"),
                   std::nullopt,
                   QStringLiteral("Server returned HTML (200). Check that baseUrl is correct and "
                                  "the API endpoint exists.")}),
    caseName<DecodeCase>);

// The whole answer as sent, with status line and headers, and the failure it must cause; no row
// here leads to a success.
struct StatusCase {
    const char* name;
    QByteArray rawAnswer;
    QString failure;
};

class ApiServiceStatusTest : public ::testing::TestWithParam<StatusCase> {};

// Every status outside 200-299 is read and parsed like any other; a connection that breaks
// in the middle of the answer is a lost connection.
TEST_P(ApiServiceStatusTest, AnswerOutside2xxOrBrokenOff) {
    RawHttpServer server;
    server.setAnswer(GetParam().rawAnswer);
    ApiService api(configFor(server.baseUrl()));

    EXPECT_EQ(text(failureOf(api.get(QStringLiteral("/x")))), text(GetParam().failure));
}

TEST_P(ApiServiceStatusTest, InPiecesFailsTheRequestAndItsReaderAlike) {
    RawHttpServer server;
    server.setAnswer(GetParam().rawAnswer);
    ApiService api(configFor(server.baseUrl()));

    const PiecesOutcome outcome = piecesOf(api);
    EXPECT_EQ(text(outcome.failure), text(GetParam().failure));
    EXPECT_EQ(text(outcome.readerFailure), text(GetParam().failure));
}

// Status 407 gets no special treatment: its own error text comes through. The last row promises
// 100 bytes but sends only the 11 of {"success": so the request must fail as a lost connection and
// not as malformed JSON.
INSTANTIATE_TEST_SUITE_P(
    Statuses, ApiServiceStatusTest,
    ::testing::Values(
        StatusCase{"ProxyAuthenticationWithError",
                   RawHttpServer::answer(407, "application/json", R"({"error":"Proxy says no"})"),
                   QStringLiteral("Proxy says no")},
        StatusCase{"ProxyAuthenticationWithText", RawHttpServer::answer(407, "text/plain", "no"),
                   kInvalidResponse},
        StatusCase{"TooManyRequestsEmptyObject",
                   RawHttpServer::answer(429, "application/json", "{}"),
                   QStringLiteral("Request failed")},
        StatusCase{"ClosedInTheMiddleOfTheBody",
                   "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n"
                   "\r\n{\"success\":",
                   kNoInternet}),
    caseName<StatusCase>);

TEST(ApiServiceWireTest, AnswerKeepsItsKeyOrder) {
    RawHttpServer server;
    // The keys are out of alphabetical order at both levels, so a JSON type that sorts them would
    // give a different text. The body has no white space because dump() writes none.
    const QByteArray body = R"({"zeta":1,"alpha":{"y":2.5,"b":null},"mid":[3,"x"]})";
    server.setAnswer(RawHttpServer::answer(200, "application/json", body));
    ApiService api(configFor(server.baseUrl()));

    EXPECT_EQ(answerOf(api.get(QStringLiteral("/x"))).dump(), body.toStdString());
}

// How a long answer is framed. Plain function pointers are enough, since lambdas without captures
// convert to them. Each line that head returns must end in CRLF, because the test adds only the
// blank line after it.
struct LongAnswerCase {
    const char* name;
    // Head lines between the status line and the blank line, for a body of the given size.
    QByteArray (*head)(qsizetype bodySize);
    // The body as it goes on the wire.
    QByteArray (*wire)(const QByteArray& body);
};

class ApiServiceLongAnswerTest : public ::testing::TestWithParam<LongAnswerCase> {};

// Builds "0 1 2 3 ..." up to at least 8 MiB. Every number is different, so a lost, repeated or
// swapped piece changes the text. The last number may overshoot the limit, so tests use
// body.size() and not the limit itself.
QByteArray longBody() {
    QByteArray body;
    for (int i = 0; body.size() < 8 * 1024 * 1024; ++i) {
        body += QByteArray::number(i) + ' ';
    }
    return body;
}

// An answer of megabytes, several times what the pipe holds, is handed over piece by piece as the
// reader takes it; it must still come whole and in order, whether or not the server told its
// length up front.
TEST_P(ApiServiceLongAnswerTest, ArrivesWholeAndInOrder) {
    const QByteArray body = longBody();
    RawHttpServer server;
    // Text/plain without a charset is read as Latin-1, which leaves the digits and spaces of this
    // body as they are, so the result can be compared byte for byte.
    server.setAnswer("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n" +
                     GetParam().head(body.size()) + "\r\n" + GetParam().wire(body));
    ApiService api(configFor(server.baseUrl()));

    const PiecesOutcome outcome = piecesOf(api);

    EXPECT_TRUE(outcome.failure.isEmpty()) << text(outcome.failure);
    EXPECT_TRUE(outcome.readerFailure.isEmpty()) << text(outcome.readerFailure);
    ASSERT_EQ(outcome.text.size(), body.size());
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts, megabytes each, when
    // they differ.
    EXPECT_TRUE(outcome.text == body);
    EXPECT_EQ(ApiService::pendingExchanges(), 0);
}

// A reader that gives up ends the request at once; the back office, which did answer, is not
// taken for lost.
TEST(ApiServiceWireTest, LongAnswerEndsWhenItsReaderGivesUp) {
    const QByteArray body = longBody();
    RawHttpServer server;
    server.setAnswer(RawHttpServer::answer(200, "application/json", body));
    ApiService api(configFor(server.baseUrl()));
    std::vector<ApiService::Outcome> told;
    api.setOutcomeObserver(
        [&told](const ApiService::Outcome& outcome) { told.push_back(outcome); });

    const PiecesOutcome outcome = piecesOf(api, 2);

    EXPECT_EQ(text(outcome.failure), text(AnswerPipe::abandonedText()));
    // Text shorter than the body shows that the reader really stopped early and did not reach the
    // end by chance.
    EXPECT_LT(outcome.text.size(), body.size());
    EXPECT_EQ(ApiService::pendingExchanges(), 0);
    // The loop also passes when no outcome was reported; what it rules out is a report that the
    // back office did not answer.
    for (const ApiService::Outcome& heard : told) {
        EXPECT_TRUE(heard.answered) << text(heard.failure);
    }
}

// The three ways in which HTTP/1.1 marks the end of a body: a length given beforehand, chunks, or
// the closing of the connection when neither is given.
INSTANTIATE_TEST_SUITE_P(
    Framings, ApiServiceLongAnswerTest,
    ::testing::Values(
        LongAnswerCase{
            "LengthTold",
            [](qsizetype size) { return "Content-Length: " + QByteArray::number(size) + "\r\n"; },
            [](const QByteArray& body) { return body; }},
        LongAnswerCase{
            "Chunked", [](qsizetype) { return QByteArray("Transfer-Encoding: chunked\r\n"); },
            [](const QByteArray& body) {
                QByteArray wire;
                for (qsizetype at = 0; at < body.size(); at += 100'000) {
                    const QByteArray chunk = body.mid(at, 100'000);
                    // Each chunk is its size in hexadecimal, CRLF, the data and CRLF again: 100000
                    // bytes are announced as 186a0. mid() shortens the last chunk to what is left.
                    wire += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
                }
                // A chunk of size 0 followed by a blank line ends the body.
                return wire + "0\r\n\r\n";
            }},
        LongAnswerCase{"EndedByClosing",
                       [](qsizetype) { return QByteArray("Connection: close\r\n"); },
                       [](const QByteArray& body) { return body; }}),
    caseName<LongAnswerCase>);

TEST(ApiServiceWireTest, GetSendsTheEncodedQueryInOrderAndNoApplicationHeaders) {
    // No answer is set, so the server sends its default one, which must be a JSON object with a
    // success status for answerOf to accept it.
    RawHttpServer server;
    ApiService api(configFor(server.baseUrl()));

    answerOf(api.get(QStringLiteral("/products"),
                     {{QStringLiteral("search"), QStringLiteral("rice & beans/5kg")},
                      {QStringLiteral("business_id"), QStringLiteral("biz 1")},
                      {QStringLiteral("name"), QStringLiteral(u"Crème ₦=?#+%")},
                      {QStringLiteral("empty"), QString()},
                      {QStringLiteral("kept"), QStringLiteral("aZ09-._~")}}));

    ASSERT_EQ(server.requests().size(), 1);
    const RawRequest request = RawRequest::parse(server.requests().constFirst());
    // In the query a space becomes + while a real + becomes %2B, and other text is encoded from
    // its UTF-8 bytes, so è is %C3%A8. A parameter with an empty value is written without "=", and
    // the letters, digits and -._~ of the last one stay as they are.
    EXPECT_EQ(request.requestLine.toStdString(),
              "GET /api/products?search=rice+%26+beans%2F5kg&business_id=biz+1"
              "&name=Cr%C3%A8me+%E2%82%A6%3D%3F%23%2B%25&empty&kept=aZ09-._~ HTTP/1.1");
    // Only what Qt's transport itself writes: no cookie, no authorisation, no content type.
    EXPECT_EQ(request.headerNames(), (QList<QByteArray>{"Host", "Connection", "Accept-Encoding",
                                                        "Accept-Language", "User-Agent"}));
    EXPECT_TRUE(request.body.isEmpty());
}

TEST(ApiServiceWireTest, PostSendsCompactJsonInKeyOrderWithOneContentType) {
    RawHttpServer server;
    ApiService api(configFor(server.baseUrl()));
    JsonMap data = {{"till_id", "till_1"},
                    {"opening_float", 1500.0},
                    {"count", 3},
                    {"total", 1234.5},
                    {"note", "Crème ₦"},
                    {"nothing", nullptr},
                    {"items", JsonMap::array({JsonMap{{"b", 1}, {"a", 2}}})}};

    answerOf(api.post(QStringLiteral("/cash-shifts/open"), data));

    ASSERT_EQ(server.requests().size(), 1);
    const RawRequest request = RawRequest::parse(server.requests().constFirst());
    EXPECT_EQ(request.requestLine, "POST /api/cash-shifts/open HTTP/1.1");
    // The number types survive: 1500.0 keeps its decimal and 3 stays a whole number. In the nested
    // object b stays before a, so the order is kept at depth too.
    EXPECT_EQ(request.body.toStdString(),
              "{\"till_id\":\"till_1\",\"opening_float\":1500.0,\"count\":3,\"total\":1234.5,"
              "\"note\":\"Cr\xC3\xA8me \xE2\x82\xA6\",\"nothing\":null,"
              "\"items\":[{\"b\":1,\"a\":2}]}");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    // The length counts bytes, not characters: the note "Crème ₦" has 7 characters but takes 10
    // bytes.
    EXPECT_EQ(request.header("Content-Length"), QByteArray::number(request.body.size()));
    EXPECT_EQ(request.headerNames(),
              (QList<QByteArray>{"Host", "Content-Type", "Content-Length", "Connection",
                                 "Accept-Encoding", "Accept-Language", "User-Agent"}));
}

// The one extra header is the only difference a sale key makes to the bytes of a post.
TEST(ApiServiceWireTest, ExtraHeaderIsTheOnlyDifference) {
    RawHttpServer server;
    ApiService api(configFor(server.baseUrl()));
    const JsonMap data = {{"business_id", "biz_1"}, {"total", 1612.5}, {"note", "Crème"}};

    answerOf(api.post(QStringLiteral("/sales/checkout"), data));
    answerOf(api.post(QStringLiteral("/sales/checkout"), data,
                      {{"Idempotency-Key", "0b6c3f0e-6a43-4f4e-9d1e-2f1b8c7a5d10"}}));

    ASSERT_EQ(server.requests().size(), 2);
    QByteArray withKey = server.requests()[1];
    const QByteArray keyLine = "Idempotency-Key: 0b6c3f0e-6a43-4f4e-9d1e-2f1b8c7a5d10\r\n";
    ASSERT_TRUE(withKey.contains(keyLine)) << withKey.toStdString();
    // The line is removed together with its CRLF, so what remains must equal the first request
    // byte for byte, including the order of its headers.
    withKey.replace(keyLine, "");
    EXPECT_EQ(withKey.toStdString(), server.requests()[0].toStdString());
}

TEST(ApiServiceWireTest, AppendedPathSegmentsArePercentEncoded) {
    RawHttpServer server;
    ApiService api(configFor(server.baseUrl()));
    // Unlike in the query, a space in a path segment becomes %20. Encoding the slashes keeps
    // "../../auth/staff-login" within one segment, so it cannot lead to another endpoint.
    const std::vector<std::pair<QString, std::string>> cases = {
        {QStringLiteral("6151234567890"), "6151234567890"},
        {QStringLiteral("biz_freshmart-2.1~x"), "biz_freshmart-2.1~x"},
        {QStringLiteral("../../auth/staff-login"), "..%2F..%2Fauth%2Fstaff-login"},
        {QStringLiteral(u"a?b=1#c d%é"), "a%3Fb%3D1%23c%20d%25%C3%A9"},
    };
    for (const auto& [segment, encoded] : cases) {
        answerOf(api.get(QStringLiteral("/inventory/barcode/") + ApiService::pathSegment(segment),
                         {{QStringLiteral("business_id"), QStringLiteral("b")}}));
        // The server keeps the requests of the earlier rounds, so the last one belongs to this
        // case.
        EXPECT_EQ(RawRequest::parse(server.requests().constLast()).requestLine.toStdString(),
                  "GET /api/inventory/barcode/" + encoded + "?business_id=b HTTP/1.1");
    }
    // These cannot be mended by encoding: dots are left as they are, so "." and ".." would still
    // act as steps in the path, and an empty segment would leave just the path before it. They are
    // refused with a Failure.
    for (const QString& dotOrEmpty : {QString(), QStringLiteral("."), QStringLiteral("..")}) {
        EXPECT_THROW(ApiService::pathSegment(dotOrEmpty), Failure) << text(dotOrEmpty);
    }
}

TEST(ApiServiceWireTest, CookiesAreNeitherKeptNorSent) {
    RawHttpServer server;
    server.setAnswer(
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
        "Set-Cookie: session=abc; Path=/\r\nContent-Length: 2\r\n"
        "Connection: close\r\n\r\n{}");
    ApiService api(configFor(server.baseUrl()));

    answerOf(api.get(QStringLiteral("/a")));
    answerOf(api.get(QStringLiteral("/b")));

    // The cookie comes with the first answer and is valid for the path /, so a client that kept
    // cookies would send it with the second request.
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_TRUE(RawRequest::parse(server.requests()[1]).header("Cookie").isEmpty());
}

TEST(ApiServiceWireTest, RedirectIsNotFollowed) {
    RawHttpServer server;
    server.setAnswer(
        "HTTP/1.1 302 Found\r\nLocation: /api/elsewhere\r\nContent-Type: "
        "application/json\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
    ApiService api(configFor(server.baseUrl()));

    // A 302 is outside 200-299 and its body {} carries no error text, hence this message. Had the
    // redirect been followed, the server would have recorded a second request.
    EXPECT_EQ(text(failureOf(api.get(QStringLiteral("/a")))), "Request failed");
    EXPECT_EQ(server.requests().size(), 1);
}

// --- TLS -----------------------------------------------------------------------------------

struct TlsCase {
    const char* name;
    const char* subjectAltName;
    bool trustCertificate;
    bool accepted;
};

class ApiServiceTlsTest : public ::testing::TestWithParam<TlsCase> {
protected:
    // Holds the certificate and key files. As a member of the fixture it is removed only after the
    // test body has ended, when the server and the service are already gone.
    QTemporaryDir m_folder;
};

TEST_P(ApiServiceTlsTest, VerifiesTheServerCertificate) {
    const TestCertificate certificate =
        TestCertificate::create(m_folder.path(), QString::fromUtf8(GetParam().subjectAltName));
    RawHttpServer server(RawHttpServer::Tls{certificate.certificateFile, certificate.keyFile});
    Config config = configFor(server.baseUrl());
    if (GetParam().trustCertificate) {
        // The certificate is self-signed, so it serves as its own authority when it is named here.
        config.caCertificatesFile = certificate.certificateFile;
    }
    ApiService api(config);

    if (GetParam().accepted) {
        EXPECT_EQ(answerOf(api.get(QStringLiteral("/x"))).at("success"), true);
    } else {
        const QString message = failureOf(api.get(QStringLiteral("/x")));
        EXPECT_TRUE(message.startsWith(QStringLiteral("Network error: SSL handshake failed")))
            << text(message);
        // The handshake fails before any HTTP is sent, so no request may have been recorded.
        EXPECT_TRUE(server.requests().isEmpty());
    }
}

// The last row shows that trust alone is not enough: the certificate is accepted as an authority,
// but it names another host than the address being called.
INSTANTIATE_TEST_SUITE_P(
    Certificates, ApiServiceTlsTest,
    ::testing::Values(TlsCase{"SelfSignedUntrusted", "IP:127.0.0.1", false, false},
                      TlsCase{"SelfSignedTrustedByCaFile", "IP:127.0.0.1", true, true},
                      TlsCase{"TrustedButForAnotherHost", "DNS:other.example", true, false}),
    caseName<TlsCase>);

// --- Configuration -------------------------------------------------------------------------

struct UrlCase {
    const char* baseUrl;
    bool accepted;
};

class ApiServiceUrlTest : public ::testing::TestWithParam<UrlCase> {};

// The static check and the constructor must agree on every URL, so that a Config which passes the
// check can also be used to build a service.
TEST_P(ApiServiceUrlTest, PlainHttpOnlyForLoopback) {
    const Config config = configFor(QString::fromUtf8(GetParam().baseUrl));
    if (GetParam().accepted) {
        EXPECT_NO_THROW(ApiService::validateConfig(config));
        EXPECT_NO_THROW(ApiService{config});
    } else {
        EXPECT_THROW(ApiService::validateConfig(config), Failure);
        EXPECT_THROW(ApiService{config}, Failure);
    }
}

INSTANTIATE_TEST_SUITE_P(BaseUrls, ApiServiceUrlTest,
                         ::testing::Values(UrlCase{"https://api.ovantadorix.com/api", true},
                                           UrlCase{"https://10.0.0.5:8443/api", true},
                                           UrlCase{"http://127.0.0.1:8080/api", true},
                                           UrlCase{"http://127.45.0.9/api", true},
                                           UrlCase{"http://LOCALHOST:8080/api", true},
                                           UrlCase{"http://[::1]:8080/api", true},
                                           UrlCase{"http://api.ovantadorix.com/api", false},
                                           UrlCase{"http://192.168.1.20:8080/api", false},
                                           UrlCase{"http://localhost.example.com/api", false},
                                           UrlCase{"http://128.0.0.1/api", false},
                                           UrlCase{"ftp://127.0.0.1/api", false},
                                           UrlCase{"https:///api", false},
                                           UrlCase{"https://api.example.com/api?x=1", false}),
                         urlCaseName<UrlCase>);

TEST(ApiServiceCaFileTest, UnreadableOrEmptyCaFileIsAStartUpError) {
    QTemporaryDir folder;
    const QString notPem = folder.filePath(QStringLiteral("not-pem.txt"));
    QFile file(notPem);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("just text\n");
    // Closing writes out the buffered text, so the file is complete before it is read as a
    // certificate file.
    file.close();

    for (const QString& path : {folder.filePath(QStringLiteral("missing.pem")), notPem}) {
        // The base URL is acceptable by itself, so a failure can come only from the certificate
        // file.
        Config config = configFor(QStringLiteral("https://api.ovantadorix.com/api"));
        config.caCertificatesFile = path;
        // Written as try and catch instead of EXPECT_THROW because the message is checked too: it
        // must name the path of the file at fault.
        try {
            ApiService::validateConfig(config);
            ADD_FAILURE() << "accepted " << text(path);
        } catch (const Failure& failure) {
            EXPECT_TRUE(failure.message().contains(path)) << text(failure.message());
        }
    }
}

}  // namespace
