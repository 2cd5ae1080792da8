#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "json_http.h"
#include "sandbox_store.h"

namespace sandbox {

// A payment service's idempotency keys, per business, kept in the data file and never
// deleted: the first answer of a post that recorded something, given again to a repeat.
// Refusals are never kept. The caller holds the store lock inside a transaction.

// The answer kept for this key, if a post under it recorded something.
std::optional<Json> keptAnswer(SandboxStore& store, const std::string& businessId,
                               const std::string& key);

void keepAnswer(SandboxStore& store, const std::string& businessId, const std::string& key,
                const Json& answer, const std::string& now);

// The key each record was first made under, by the record's id as its kept answer names it
// under idField ("sale_id", "refund_id").
std::unordered_map<std::string, std::string> keysByRecord(SandboxStore& store,
                                                          const std::string& idField);

}  // namespace sandbox
