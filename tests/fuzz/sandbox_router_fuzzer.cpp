// Requests into the sandbox back office's routes. The bytes are "METHOD\nPATH\nQUERY\nBODY",
// sent as one HTTP/1.1 request with a JSON content type; any field may be empty or missing.
#include <string>
#include <string_view>

#include "fuzz_target.h"
#include "json_http.h"
#include "sandbox_exchange.h"

namespace {

// The demo shop comes back now and then, so that a long run does not grow the store without
// bound.
constexpr int kRequestsPerSeeding = 10000;

std::string_view nextField(std::string_view& rest) {
    const std::size_t end = rest.find('\n');
    const std::string_view field = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return field;
}

std::string requestOf(std::string_view input) {
    const std::string_view method = nextField(input);
    const std::string_view path = nextField(input);
    const std::string_view query = nextField(input);
    const std::string_view body = input;
    std::string request;
    request.append(method).append(" ").append(path);
    if (!query.empty()) {
        request.append("?").append(query);
    }
    request.append(" HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n");
    request.append("Content-Length: ").append(std::to_string(body.size())).append("\r\n\r\n");
    return request.append(body);
}

// Every request that httplib reads as a GET or a POST is answered with a JSON object
// holding "success", whatever the route made of it.
void checkAnswer(std::string_view method, const std::string& answer) {
    if (answer.rfind("HTTP/1.1 ", 0) != 0) {
        fuzzFault("the request got no HTTP answer");
    }
    if (method != "GET" && method != "POST") {
        return;
    }
    const std::size_t headEnd = answer.find("\r\n\r\n");
    if (headEnd == std::string::npos) {
        fuzzFault("the answer has no end of head");
    }
    const sandbox::Json json = sandbox::Json::parse(answer.substr(headEnd + 4), nullptr, false);
    if (!json.is_object() || !json.contains("success")) {
        fuzzFault("a GET or POST was not answered with a JSON object holding \"success\"");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SandboxExchange exchange;
    static int requests = 0;
    if (++requests % kRequestsPerSeeding == 0) {
        exchange.reseed();
    }
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view rest = input;
    const std::string_view method = nextField(rest);
    checkAnswer(method, exchange.answer(requestOf(input)));
    exchange.forgetFaultsAndJournal();
    return 0;
}
