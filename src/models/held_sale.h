#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "models/cart_item.h"
#include "utils/json_map.h"
#include "utils/timestamp.h"

// A cart put aside on one till to serve the next customer: its lines (scale-label lines with
// their own name and price, corrected lines with their discount and price), the applied
// voucher's code and the customer fields. It stays on the till and never reaches the back
// office.
struct HeldSale {
    QString id;
    QString businessId;
    QString tillId;
    QString cashierName;
    CartList lines;
    std::optional<QString> voucherCode;
    std::optional<QString> customerName;
    std::optional<QString> customerPhone;
    // The total when it was held; the voucher is judged again on resuming.
    double total = 0.0;
    Timestamp heldAt;

    // The quantities of all lines added up.
    std::int64_t itemCount() const;

    // The lines as kept in the database, every field of each line's product included.
    static JsonMap linesToJson(const CartList& lines);
    // Throws RecordTypeError for a list that this terminal did not write.
    static CartList linesFromJson(const JsonMap& json);
};
