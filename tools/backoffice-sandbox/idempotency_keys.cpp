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
    store.execute(
        "INSERT INTO idempotency_keys (business_id, idempotency_key, answer, created_at)"
        " VALUES (?, ?, ?, ?)",
        businessId, key, answer.dump(-1, ' ', false, Json::error_handler_t::replace), now);
}

}  // namespace sandbox
