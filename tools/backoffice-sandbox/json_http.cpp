/*
 * Common ground for reading requests and writing answers as JSON. The readers either return a
 * checked value or throw Refusal with status 400, so a handler can use what it gets without
 * testing it again. The optional readers treat null like an absent field, and the money helpers
 * decide how amounts are rounded and written.
 */
#include "json_http.h"

#include <cmath>

namespace sandbox {

void sendJson(httplib::Response& res, int status, const Json& body) {
    res.status = status;
    // Texts taken from a request (a path, a query value) may hold bytes that are not UTF-8;
    // they are replaced rather than thrown about outside any handler.
    res.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

void sendRefusal(httplib::Response& res, int status, const std::string& message) {
    sendJson(res, status, Json{{"success", false}, {"error", message}});
}

Json parseBody(const std::string& body) {
    constexpr int kMaxDepth = 64;
    bool tooDeep = false;
    Json parsed = Json::parse(
        body,
        [&tooDeep](int depth, Json::parse_event_t event, Json&) {
            // The outermost value has depth 0, so 64 nested levels have depths 0 to 63 and pass,
            // and the 65th sets the flag.
            if (depth >= kMaxDepth && (event == Json::parse_event_t::object_start ||
                                       event == Json::parse_event_t::array_start)) {
                tooDeep = true;
            }
            return !tooDeep;
        },
        false);
    // Turning values down in the callback only drops them while the parser reads on, so the flag
    // is needed to reject the body as a whole.
    if (tooDeep) {
        return Json(Json::value_t::discarded);
    }
    return parsed;
}

Json bodyObject(const httplib::Request& req) {
    Json body = parseBody(req.body);
    if (body.is_discarded() || !body.is_object()) {
        throw Refusal(400, "The request body must be a JSON object");
    }
    return body;
}

std::string requiredQuery(const httplib::Request& req, const std::string& name) {
    const auto value = optionalQuery(req, name);
    if (!value || value->empty()) {
        throw Refusal(400, name + " is required");
    }
    return *value;
}

std::optional<std::string> optionalQuery(const httplib::Request& req, const std::string& name) {
    if (!req.has_param(name)) {
        return std::nullopt;
    }
    // A parameter given without a value comes back as an empty text, which requiredQuery refuses.
    // If the name is repeated, the first value is taken.
    return req.get_param_value(name);
}

std::string requiredText(const Json& body, const std::string& key) {
    const auto it = body.find(key);
    // Missing, null, empty and non-text values all get the same message. A text of spaces passes.
    if (it == body.end() || !it->is_string() || it->get<std::string>().empty()) {
        throw Refusal(400, key + " is required");
    }
    return it->get<std::string>();
}

std::optional<std::string> optionalText(const Json& body, const std::string& key) {
    const auto it = body.find(key);
    if (it == body.end() || it->is_null()) {
        return std::nullopt;
    }
    if (!it->is_string()) {
        throw Refusal(400, key + " must be a text");
    }
    return it->get<std::string>();
}

double requiredNumber(const Json& body, const std::string& key) {
    const auto it = body.find(key);
    if (it == body.end() || !it->is_number() || !std::isfinite(it->get<double>())) {
        throw Refusal(400, key + " must be a number");
    }
    return it->get<double>();
}

double optionalNumber(const Json& body, const std::string& key, double fallback) {
    const auto it = body.find(key);
    if (it == body.end() || it->is_null()) {
        return fallback;
    }
    // A value that is present must still be a finite number: the fallback does not cover a wrong
    // type.
    return requiredNumber(body, key);
}

double roundMoney(double amount) {
    // Halves round away from zero: 0.125 becomes 12.5, then 13, then 0.13, and -0.125 becomes
    // -0.13.
    return std::round(amount * 100.0) / 100.0;
}

Json moneyJson(double amount) {
    // Below 1e15 a double holds whole numbers exactly and the cast fits 64 bits. The size test
    // also keeps infinity from the cast, and NaN fails the first comparison.
    if (std::trunc(amount) == amount && std::fabs(amount) < 1e15) {
        return static_cast<std::int64_t>(amount);
    }
    return amount;
}

Json textOrNull(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json(nullptr);
}

}  // namespace sandbox
