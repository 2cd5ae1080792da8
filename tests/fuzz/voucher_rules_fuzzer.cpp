// A cached voucher judged offline from its cache row (the input as a JSON object; the row came
// from the back office), against a subtotal the input names: refused, or a finite discount of
// nothing or more, at most the subtotal for a fixed amount and at most the cap for a capped
// percentage. Only a Failure (an expiry that is not a date) or a RecordTypeError (a column of
// the wrong type) may end it.
#include <cmath>
#include <optional>

#include "fuzz_fields.h"
#include "fuzz_target.h"
#include "models/record_type_error.h"
#include "storage/offline_voucher_rules.h"
#include "utils/failure.h"
#include "utils/json_map.h"
#include "utils/timestamp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const JsonMap input = JsonMap::parse(data, data + size, nullptr, false);
    if (!input.is_object()) {
        return 0;
    }
    const JsonMap& row = FuzzFields::member(input, "row");
    if (!row.is_object()) {
        return 0;
    }
    // A cart's subtotal: never below zero.
    const double subtotal = std::abs(FuzzFields::number(input, "subtotal", 5000.0));
    // 2024-05-01T09:30:00 local.
    const Timestamp now = Timestamp::local(1714555800LL * 1'000'000);
    std::optional<JsonMap> judged;
    try {
        judged = OfflineVoucherRules::judge(row, subtotal, now);
    } catch (const Failure&) {
        return 0;
    } catch (const RecordTypeError&) {
        return 0;
    }
    if (!judged) {
        return 0;
    }
    const JsonMap& discount = (*judged)["discount_amount"];
    if (!discount.is_number()) {
        fuzzFault("an accepted voucher has no discount amount");
    }
    const double amount = discount.get<double>();
    if (!std::isfinite(amount) || amount < 0) {
        fuzzFault("an offline voucher takes off less than nothing");
    }
    const double cap = FuzzFields::number(row, "max_discount");
    const bool percentage = (*judged)["discount_type"] == "percentage";
    if ((!percentage && amount > subtotal) || (percentage && cap > 0 && amount > cap)) {
        fuzzFault("an offline voucher takes off more than its rules allow");
    }
    return 0;
}
