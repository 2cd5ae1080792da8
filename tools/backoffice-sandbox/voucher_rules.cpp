/*
 * Finds a business's voucher by code or id in the store, and works out the discount it gives on a
 * subtotal or the reason it is refused. Both lookups share one column list and one row reader, and
 * give an empty optional when nothing matches. The rules read only the voucher, the subtotal and
 * the time passed in, so checking a voucher does not count a use of it.
 */
#include "voucher_rules.h"

#include <algorithm>
#include <cstdio>

#include "time_text.h"

namespace sandbox {

namespace {

// readOne takes these columns by position, so a column added or moved here needs the same change
// there.
constexpr const char* kVoucherColumns =
    "SELECT id, code, description, discount_type, discount_value, min_subtotal, max_discount,"
    " expires_at, max_uses, uses_count, is_active FROM vouchers";

std::optional<Voucher> readOne(Statement& query) {
    if (!query.step()) {
        return std::nullopt;
    }
    Voucher v;
    v.id = query.text(0);
    v.code = query.text(1);
    v.description = query.text(2);
    v.discountType = query.text(3);
    v.discountValue = query.real(4);
    v.minSubtotal = query.real(5);
    v.maxDiscount = query.real(6);
    v.expiresAt = query.optionalText(7);
    v.maxUses = query.integer(8);
    v.usesCount = query.integer(9);
    v.isActive = query.integer(10) != 0;
    return v;
}

std::string amountText(double amount) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", amount);
    return buffer;
}

}  // namespace

std::optional<Voucher> findVoucherByCode(SandboxStore& store, const std::string& businessId,
                                         const std::string& code) {
    // Only the argument is folded: save10 is compared as SAVE10.
    auto query = store.prepare(std::string(kVoucherColumns) +
                               " WHERE business_id = ? AND code = upper(?) LIMIT 1");
    query.bindAll(businessId, code);
    return readOne(query);
}

std::optional<Voucher> findVoucherById(SandboxStore& store, const std::string& businessId,
                                       const std::string& id) {
    auto query =
        store.prepare(std::string(kVoucherColumns) + " WHERE business_id = ? AND id = ? LIMIT 1");
    query.bindAll(businessId, id);
    return readOne(query);
}

// The first rule that fails decides the message: an inactive voucher that has also expired is
// refused as inactive.
double applyVoucherRules(const Voucher& voucher, double subtotal, const std::string& now) {
    const std::string name = "Voucher " + voucher.code;
    if (!voucher.isActive) {
        throw Refusal(409, name + " is no longer active");
    }
    if (voucher.expiresAt && hasExpired(*voucher.expiresAt, now)) {
        throw Refusal(409, name + " has expired");
    }
    // A subtotal equal to the minimum passes.
    if (subtotal < voucher.minSubtotal) {
        throw Refusal(409,
                      name + " needs a minimum subtotal of " + amountText(voucher.minSubtotal));
    }
    // A limit of zero means unlimited uses. With a limit of 5, the fifth recorded use closes the
    // voucher.
    if (voucher.maxUses > 0 && voucher.usesCount >= voucher.maxUses) {
        throw Refusal(409, name + " has reached its usage limit");
    }
    // 15 percent of 80 is 12; a cap of 10 lowers it to 10, while a cap of 0 means no cap and
    // leaves 12.
    if (voucher.discountType == "percentage") {
        const double discount = subtotal * (voucher.discountValue / 100.0);
        return roundMoney(voucher.maxDiscount > 0 ? std::min(discount, voucher.maxDiscount)
                                                  : discount);
    }
    // Every type other than percentage is taken as a fixed amount, held to the subtotal: 20 off a
    // sale of 12 gives 12.
    return std::min(voucher.discountValue, subtotal);
}

Json voucherJson(const Voucher& voucher) {
    return Json{
        {"id", voucher.id},
        {"code", voucher.code},
        {"description", voucher.description},
        {"discount_type", voucher.discountType},
        {"discount_value", moneyJson(voucher.discountValue)},
        {"min_subtotal", moneyJson(voucher.minSubtotal)},
        {"max_discount", moneyJson(voucher.maxDiscount)},
        {"expires_at", textOrNull(voucher.expiresAt)},
        {"max_uses", voucher.maxUses},
        {"uses_count", voucher.usesCount},
        {"is_active", voucher.isActive},
    };
}

}  // namespace sandbox
