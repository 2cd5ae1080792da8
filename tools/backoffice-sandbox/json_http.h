#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace sandbox {

using Json = nlohmann::ordered_json;

// A refusal of the request: answered as {"success": false, "error": message}.
class Refusal : public std::runtime_error {
public:
    Refusal(int status, const std::string& message)
        : std::runtime_error(message), m_status(status) {}
    int status() const { return m_status; }

private:
    int m_status;
};

// Returns the success answer or throws Refusal.
using JsonHandler = std::function<Json(const httplib::Request&)>;

void sendJson(httplib::Response& res, int status, const Json& body);
void sendRefusal(httplib::Response& res, int status, const std::string& message);

// The request body as JSON; discarded when it is not JSON or nests deeper than 64 levels
// (copying or writing a value recurses once per level, and a body some hundred thousand levels
// deep would overflow a worker's stack).
Json parseBody(const std::string& body);
Json bodyObject(const httplib::Request& req);
std::string requiredQuery(const httplib::Request& req, const std::string& name);
std::optional<std::string> optionalQuery(const httplib::Request& req, const std::string& name);

std::string requiredText(const Json& body, const std::string& key);
std::optional<std::string> optionalText(const Json& body, const std::string& key);
double requiredNumber(const Json& body, const std::string& key);
double optionalNumber(const Json& body, const std::string& key, double fallback);

// Amounts are kept to the currency's hundredths.
double roundMoney(double amount);
// Whole amounts go out as JSON integers (15000), others as decimals (15000.5).
Json moneyJson(double amount);
// A nullable text column as JSON: the text, or null.
Json textOrNull(const std::optional<std::string>& value);

}  // namespace sandbox
