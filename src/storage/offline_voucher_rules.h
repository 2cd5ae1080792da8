#pragma once

#include <cstdint>
#include <optional>

#include "utils/json_map.h"
#include "utils/timestamp.h"

// The offline judgement of a cached voucher, made from its cache row alone.
namespace OfflineVoucherRules {

// The validation map for a voucher row found by code, or nullopt when the voucher has
// expired, the subtotal is below its minimum, or its uses are spent: the uses the back office
// had counted when the row was cached and the uses of this terminal's sales still queued. An
// expiry text that is not a date-time throws Failure.
std::optional<JsonMap> judge(const JsonMap& row, double subtotal, Timestamp now,
                             std::int64_t queuedUses = 0);

}  // namespace OfflineVoucherRules
