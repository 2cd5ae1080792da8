/*
 * Decides from one cached voucher row whether a sale may use the voucher and how much it takes
 * off. The checks run in a fixed order, expiry, minimum subtotal, then uses, and the first that
 * fails ends the judgement with nullopt. Only a voucher that passes them gets its discount
 * computed and its result map built. The database is not touched here: the row, the time and the
 * number of queued uses come from the caller.
 */
#include "storage/offline_voucher_rules.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <string>

#include "models/map_fields.h"
#include "storage/database_values.h"
#include "utils/failure.h"

namespace OfflineVoucherRules {

namespace {

using MapFields::valueOrNull;

// A null column counts as 0, which judge takes as no minimum, no cap or no discount.
double doubleOrZero(const JsonMap& row, const char* column) {
    const JsonMap& value = valueOrNull(row, column);
    return value.is_null() ? 0.0 : DatabaseValues::toDouble(value, column);
}

std::int64_t integerOrZero(const JsonMap& row, const char* column) {
    const JsonMap& value = valueOrNull(row, column);
    return value.is_null() ? 0 : DatabaseValues::toInteger(value, column);
}

bool hasExpired(const JsonMap& row, Timestamp now) {
    const JsonMap& expiry = valueOrNull(row, "expires_at");
    if (!expiry.is_string() || expiry.get_ref<const std::string&>().empty()) {
        return false;
    }
    const QString text = QString::fromStdString(expiry.get<std::string>());
    const std::optional<Timestamp> expiresAt = Timestamp::parseIso(text);
    if (!expiresAt) {
        throw Failure(QStringLiteral("Invalid voucher expiry date: ") + text);
    }
    // Strictly later: at the very moment of expiry the voucher still holds.
    return now > *expiresAt;
}

}  // namespace

std::optional<JsonMap> judge(const JsonMap& row, double subtotal, Timestamp now,
                             std::int64_t queuedUses) {
    if (hasExpired(row, now)) {
        return std::nullopt;
    }
    if (subtotal < doubleOrZero(row, "min_subtotal")) {
        return std::nullopt;
    }
    const std::int64_t maxUses = integerOrZero(row, "max_uses");
    // With max_uses 5 and 3 uses counted, 1 queued use leaves room for this sale, while 2 refuse
    // it (3 + 2 >= 5). A max_uses of 0 or null sets no limit.
    if (maxUses > 0 && integerOrZero(row, "uses_count") + queuedUses >= maxUses) {
        return std::nullopt;
    }

    const JsonMap& typeValue = valueOrNull(row, "discount_type");
    const JsonMap type = typeValue.is_null() ? JsonMap("fixed") : typeValue;
    const double value = doubleOrZero(row, "discount_value");
    double discount = 0.0;
    if (type == "percentage") {
        // A subtotal of 80 at 25 percent gives 20; a max_discount of 15 lowers that to 15.
        discount = subtotal * (value / 100);
        const double cap = doubleOrZero(row, "max_discount");
        if (cap > 0 && discount > cap) {
            discount = cap;
        }
    } else {
        // Every type but "percentage" lands here as a fixed amount, held to the subtotal: 10 off a
        // subtotal of 8 takes off 8.
        discount = value > subtotal ? subtotal : value;
    }
    // A negative value in the cached row would raise the price: a voucher takes off nothing
    // then.
    discount = std::max(discount, 0.0);

    const JsonMap& code = valueOrNull(row, "code");
    const QString codeText =
        code.is_string() ? QString::fromStdString(code.get<std::string>()) : QString();
    JsonMap result = JsonMap::object();
    result["valid"] = true;
    result["voucher_id"] = valueOrNull(row, "id");
    result["voucher_code"] = code;
    result["discount_amount"] = discount;
    result["discount_type"] = type;
    result["description"] = ("Voucher " + codeText + " (offline)").toStdString();
    return result;
}

}  // namespace OfflineVoucherRules
