#pragma once

#include <optional>
#include <string>

#include "json_http.h"
#include "sandbox_store.h"

namespace sandbox {

struct Voucher {
    std::string id;
    std::string code;
    std::string description;
    std::string discountType;
    double discountValue = 0;
    double minSubtotal = 0;
    double maxDiscount = 0;
    std::optional<std::string> expiresAt;
    std::int64_t maxUses = 0;
    std::int64_t usesCount = 0;
    bool isActive = true;
};

// Looks a voucher up by code, without regard to letter case. Caller holds the store lock.
std::optional<Voucher> findVoucherByCode(SandboxStore& store, const std::string& businessId,
                                         const std::string& code);
std::optional<Voucher> findVoucherById(SandboxStore& store, const std::string& businessId,
                                       const std::string& id);

// Throws a Refusal naming the voucher when it cannot be used on this subtotal; otherwise
// returns the discount it gives.
double applyVoucherRules(const Voucher& voucher, double subtotal, const std::string& now);

// The voucher's rule keys, as listed and as cached by terminals.
Json voucherJson(const Voucher& voucher);

}  // namespace sandbox
