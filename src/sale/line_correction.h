#pragma once

#include <QString>
#include <optional>

#include "models/approval_rules.h"
#include "models/cart_item.h"

// A cashier's correction of one cart line: an amount or a percentage off the line, or a new
// unit price. On the wire only the line's "discount" and "unit_price" change.
struct LineCorrection {
    enum class Kind { amountOff, percentOff, unitPrice };

    Kind kind = Kind::amountOff;
    double value = 0.0;
    // Why, as the cashier typed it; absent when left blank.
    std::optional<QString> reason;

    ApprovalAction action() const;
    // Why it cannot be made to the line, for the cashier; empty when it can. A discount never
    // takes the line below zero, and a price is always above zero.
    QString refusalFor(const CartItem& line) const;
    // The line with the correction made; a discount already on the line stays, within the new
    // price.
    CartItem appliedTo(CartItem line) const;
};
