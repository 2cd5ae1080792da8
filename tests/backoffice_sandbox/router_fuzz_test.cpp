// Random requests against the sandbox's router over a raw socket: every request, however
// malformed, gets a JSON answer, and the sandbox keeps serving.
#include <array>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "sandbox_process.h"

namespace sandbox_test {
namespace {

// A status of 0 means that no complete answer was read: a failed connection, a timeout and an
// early close all leave it untouched, and the test treats it as a failure.
struct RawAnswer {
    int status = 0;
    std::string body;
};

// Sends the bytes on a fresh connection and reads one answer (head and Content-Length body).
RawAnswer exchange(int port, const std::string& request) {
    RawAnswer answer;
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return answer;
    }
    // Without MSG_NOSIGNAL, writing to a connection the sandbox has already closed would raise
    // SIGPIPE and could end the whole test program instead of failing one request.
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string received;
    // The five seconds cover the whole answer, not each read.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        // Head and body may arrive split over several reads, so the collected text is examined
        // from its start after every one.
        const std::size_t headEnd = received.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            const std::size_t length = received.find("Content-Length: ");
            // A match beyond headEnd belongs to the body, and npos is larger than any index, so
            // both count as a body length of 0. The 16 skips the header name, colon and space, and
            // stoul stops at the carriage return.
            const std::size_t bodyLength =
                length < headEnd ? std::stoul(received.substr(length + 16)) : 0;
            // The 4 is the length of the blank-line marker between head and body.
            if (received.size() >= headEnd + 4 + bodyLength) {
                // "HTTP/1.1 " takes nine characters, so the three status digits start at index 9:
                // "HTTP/1.1 404 Not Found" gives 404.
                answer.status = std::stoi(received.substr(9, 3));
                answer.body = received.substr(headEnd + 4, bodyLength);
                break;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd pfd{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&pfd, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        char buffer[4096];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            break;
        }
        received.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return answer;
}

// Requests built from one seed: paths near the real routes with any byte percent-encoded,
// queries, headers and bodies of every kind.
class RequestMaker {
public:
    // The seed alone decides the sequence of requests, so a failing run can be repeated with the
    // same build.
    explicit RequestMaker(std::uint32_t seed) : m_random(seed) {}

    std::string next() {
        static const std::array<const char*, 4> kMethods = {"GET", "POST", "POST", "GET"};
        const bool post = pick(kMethods.size()) % 2 == 1;
        std::string request = std::string(post ? "POST" : "GET") + " " + path();
        if (chance(2)) {
            request += "?" + query();
        }
        // Asks the server to close after its answer, since exchange() opens a new connection for
        // each request.
        request += " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
        // Adds none to three extra headers, with names of 1 to 12 characters and values of 0 to
        // 39.
        for (std::size_t i = pick(4); i > 0; --i) {
            request += token(1 + pick(12)) + ": " + printable(pick(40)) + "\r\n";
        }
        // Each call of body() draws new random content, so the result is kept: Content-Length must
        // measure the very text that is appended below.
        const std::string content = post ? body() : "";
        if (post) {
            request += "Content-Type: application/json\r\nContent-Length: " +
                       std::to_string(content.size()) + "\r\n";
        }
        return request + "\r\n" + content;
    }

private:
    // Gives an index from 0 to count - 1. The count must be at least 1, because 0 - 1 would wrap
    // round to the largest size_t.
    std::size_t pick(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(m_random);
    }
    // True once in oneIn draws on average, so chance(2) is a coin toss.
    bool chance(std::size_t oneIn) { return pick(oneIn) == 0; }

    std::string escapedByte() {
        static const char kHex[] = "0123456789ABCDEF";
        // The high four bits choose the first digit and the low four the second: 195 is 12 * 16 +
        // 3 and becomes "%C3". The byte may be zero or part of broken UTF-8, yet the request line
        // itself stays plain ASCII.
        const std::size_t byte = pick(256);
        return std::string("%") + kHex[byte >> 4] + kHex[byte & 0x0F];
    }

    std::string token(std::size_t length) {
        static const std::string kChars = "abcdefghijklmnopqrstuvwxyz-_0123456789";
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            text += kChars[pick(kChars.size())];
        }
        return text;
    }

    std::string printable(std::size_t length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            // A space is 32, so offsets 0 to 94 cover ASCII 32 to 126. No line break can come out,
            // which keeps a header value on its line, but quotes and backslashes can, so the same
            // text may break a JSON string it is put into.
            text += static_cast<char>(' ' + pick(95));
        }
        return text;
    }

    // A segment of letters, encoded bytes and the characters that mean something in a URL.
    std::string segment() {
        // The encoded entries are a slash, a null byte and a percent sign. Once decoded they could
        // be taken for a separator, a string end or the start of another escape.
        static const std::array<const char*, 6> kOdd = {"..", ".", "%2F", "%00", "+", "%25"};
        std::string text;
        // Joins none to five pieces, so a segment may also be empty.
        for (std::size_t i = pick(6); i > 0; --i) {
            switch (pick(3)) {
                case 0:
                    text += escapedByte();
                    break;
                case 1:
                    text += kOdd[pick(kOdd.size())];
                    break;
                default:
                    text += token(1 + pick(8));
            }
        }
        return text;
    }

    std::string path() {
        static const std::array<const char*, 12> kRoutes = {"/api/sales/checkout",
                                                            "/api/sales/by-session/",
                                                            "/api/inventory/barcode/",
                                                            "/api/cash-shifts/active/",
                                                            "/api/cash-shifts/open",
                                                            "/api/cash-shifts/close",
                                                            "/api/products",
                                                            "/api/vouchers/validate",
                                                            "/api/auth/staff-login",
                                                            "/__control/faults",
                                                            "/api/",
                                                            "/"};
        std::string text = kRoutes[pick(kRoutes.size())];
        for (std::size_t i = pick(3); i > 0; --i) {
            // A slash is added only where the text does not end in one: "/api/products" gets it,
            // "/api/sales/by-session/" takes the segment directly. An empty segment can leave a
            // path that ends in a slash.
            text += (text.back() == '/' ? "" : "/") + segment();
        }
        return text;
    }

    std::string query() {
        static const std::array<const char*, 4> kNames = {"business_id", "search", "staff_id",
                                                          "platform"};
        std::string text;
        // Makes one to three pairs. Each adds at least "=", so the text is empty only before the
        // first pair and every later one gets its "&".
        for (std::size_t i = 1 + pick(3); i > 0; --i) {
            text += std::string(text.empty() ? "" : "&") +
                    (chance(2) ? kNames[pick(kNames.size())] : segment()) + "=" + segment();
        }
        return text;
    }

    // JSON objects with odd values, broken JSON, and raw bytes.
    std::string body() {
        // The cases are equally likely. Apart from the raw bytes they imitate bodies with known
        // field names, so that some get past parsing and reach the checks on single fields.
        switch (pick(4)) {
            case 0: {
                std::string raw;
                // Zero to 63 bytes of any value; an empty body is still sent, with a
                // Content-Length of 0.
                for (std::size_t i = pick(64); i > 0; --i) {
                    raw += static_cast<char>(pick(256));
                }
                return raw;
            }
            case 1:
                // 1e308 is near the top of the double range, so a quantity of 2 gives a line total
                // that overflows to infinity. The quantity may also be 0.
                return "{\"business_id\":\"biz_freshmart\",\"items\":[{\"product_id\":\"" +
                       printable(pick(10)) + "\",\"quantity\":" + std::to_string(pick(3)) +
                       ",\"unit_price\":1e308}],\"payment_method\":\"cash\",\"cashier_id\":" +
                       "\"staff_chidi\",\"amount_paid\":1,\"subtotal\":1e308}";
            case 2:
                return "{\"business_id\":\"\\ud800" + printable(pick(8)) +
                       "\",\"code\":\"\\u0000\",\"mode\":\"drop\",\"count\":0}";
            default:
                // staff_name is null or an array and password is a number, so a handler that reads
                // them as strings without checking the type would fail.
                return "{\"business_email\":\"" + printable(pick(20)) +
                       "\",\"staff_name\":" + (chance(2) ? "null" : "[1,{}]") +
                       ",\"password\":" + std::to_string(pick(1000)) + "}";
        }
    }

    // Every pick advances this engine, so adding, removing or reordering a draw anywhere changes
    // the later requests of every seed.
    std::mt19937 m_random;
};

// Requests that once killed the sandbox: a path or a refusal text that is not UTF-8 went into
// a JSON answer outside the server's error handling.
const std::vector<std::string> kOnceFatal = {
    "GET /api/%FF HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n",
    "GET /api/inventory/barcode/%C3%28?business_id=%FF%FE HTTP/1.1\r\nHost: x\r\n"
    "Connection: close\r\n\r\n",
    "POST /api/sales/by-session/%80 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
    "Content-Length: 2\r\n\r\n{}",
};

// Seeds whose runs once killed the sandbox (every one of them did, before its answers were
// made safe for bytes that are not UTF-8).
const std::vector<std::uint32_t> kSeeds = {1, 2, 3, 4, 5, 6, 7, 8};

using RouterFuzzTest = SandboxTest;

// Runs the three fixed requests first and then 40 from each of the eight seeds, 323 in all,
// against one sandbox process, so damage done by one request can show in a later one.
TEST_F(RouterFuzzTest, EveryRequestGetsAJsonAnswerAndTheSandboxKeepsServing) {
    std::vector<std::string> requests = kOnceFatal;
    for (const std::uint32_t seed : kSeeds) {
        RequestMaker maker(seed);
        for (int i = 0; i < 40; ++i) {
            requests.push_back(maker.next());
        }
    }
    for (std::size_t i = 0; i < requests.size(); ++i) {
        // Puts the index and the full request into any failure message, so that the request can be
        // replayed alone.
        SCOPED_TRACE("request " + std::to_string(i) + ": " + requests[i]);
        const RawAnswer answer = exchange(m_sandbox.port(), requests[i]);
        // Ends the test at the first missing answer, because a dead sandbox would fail all the
        // requests after it too.
        ASSERT_NE(answer.status, 0) << "no answer: the sandbox may have died";
        // With exceptions turned off, a body that is not JSON parses to a discarded value. That is
        // not an object, so it fails the expectation below with the body shown.
        const Json json = Json::parse(answer.body, nullptr, false);
        EXPECT_TRUE(json.is_object() && json.contains("success")) << answer.body;
    }
    // An ordinary request at the end shows that the process outlived the last odd one and still
    // does normal work.
    EXPECT_EQ(m_sandbox.get("/api/business/vat", {{"business_id", kBusinessId}}).status, 200);
}

// A body nested some hundred thousand levels once overflowed a worker's stack while the journal
// kept a copy of it; a body deeper than 64 levels is now refused like one that is not JSON.
TEST_F(RouterFuzzTest, DeeplyNestedBodyIsRefusedAndTheSandboxKeepsServing) {
    // The object is itself one level, so one array fewer than levels goes inside: bodyNested(3)
    // gives {"business_id":[[]]}. Use at least 2, since 1 leaves the key without a value.
    const auto bodyNested = [](int levels) {
        return "{\"business_id\":" + std::string(static_cast<std::size_t>(levels) - 1, '[') +
               std::string(static_cast<std::size_t>(levels) - 1, ']') + "}";
    };
    const Reply deep =
        m_sandbox.postRaw("/api/vouchers/validate", bodyNested(300'000), "application/json");
    EXPECT_EQ(deep.status, 400);
    EXPECT_EQ(deep.json.value("error", ""), "The request body must be a JSON object");

    // Exactly 64 levels pass the depth check and reach the route, which then refuses an array as
    // business_id. The status is 400 in both cases, so only the error text tells which check
    // answered.
    const Reply deepest =
        m_sandbox.postRaw("/api/vouchers/validate", bodyNested(64), "application/json");
    EXPECT_EQ(deepest.status, 400);
    EXPECT_EQ(deepest.json.value("error", ""), "business_id is required");
    // One level more meets the depth check again, which pins the limit from both sides.
    const Reply tooDeep =
        m_sandbox.postRaw("/api/vouchers/validate", bodyNested(65), "application/json");
    EXPECT_EQ(tooDeep.json.value("error", ""), "The request body must be a JSON object");

    EXPECT_EQ(m_sandbox.get("/api/business/vat", {{"business_id", kBusinessId}}).status, 200);
}

}  // namespace
}  // namespace sandbox_test
