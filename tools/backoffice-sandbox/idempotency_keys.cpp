/*
 * Keeps answers as JSON text, looked up by business and key together, so two businesses can use
 * the same key without meeting each other's answers. A post asks keptAnswer first and calls
 * keepAnswer once its record is written, in the same transaction.
 */
#include "idempotency_keys.h"

namespace sandbox {

std::optional<Json> keptAnswer(SandboxStore& store, const std::string& businessId,
                               const std::string& key) {
    auto query = store.prepare(
        "SELECT answer FROM idempotency_keys WHERE business_id = ? AND idempotency_key = ?");
    query.bindAll(businessId, key);
    if (!query.step()) {
        return std::nullopt;
    }
    return Json::parse(query.text(0));
}

void keepAnswer(SandboxStore& store, const std::string& businessId, const std::string& key,
                const Json& answer, const std::string& now) {
    // Invalid UTF-8 is written as U+FFFD; the default strict handler would throw here.
    store.execute(
        "INSERT INTO idempotency_keys (business_id, idempotency_key, answer, created_at)"
        " VALUES (?, ?, ?, ?)",
        businessId, key, answer.dump(-1, ' ', false, Json::error_handler_t::replace), now);
}

std::unordered_map<std::string, std::string> keysByRecord(SandboxStore& store,
                                                          const std::string& idField) {
    std::unordered_map<std::string, std::string> keys;
    auto query = store.prepare("SELECT idempotency_key, answer FROM idempotency_keys");
    while (query.step()) {
        const Json answer = Json::parse(query.text(1), nullptr, false);
        // Text that fails to parse is discarded, not an object, and is skipped; answers without
        // idField belong to another kind of record.
        const auto id = answer.is_object() ? answer.find(idField) : answer.end();
        if (id != answer.end() && id->is_string()) {
            keys.emplace(id->get<std::string>(), query.text(0));
        }
    }
    return keys;
}

}  // namespace sandbox
