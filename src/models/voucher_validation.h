#pragma once

#include <QString>
#include <optional>

#include "utils/json_map.h"

// A voucher that applies to the sale as it was judged: by the back office, or offline by the
// voucher cache's rules.
struct VoucherValidation {
    // Absent when the back office gave none as text.
    std::optional<QString> voucherId;
    std::optional<QString> voucherCode;
    double discountAmount = 0.0;
    QString discountType = QStringLiteral("fixed");
    std::optional<QString> description;

    // The validation map the offline rules make: "voucher_id", "voucher_code",
    // "discount_amount", "discount_type", "description". Throws RecordTypeError for a value of
    // another type.
    static VoucherValidation fromMap(const JsonMap& map);

    bool operator==(const VoucherValidation&) const = default;
};
