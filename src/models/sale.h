#pragma once

#include <QString>
#include <optional>

#include "models/cart_item.h"

// One sale from its payment on: what is recorded at the back office or queued, shown in the
// receipt dialog and printed. Made once per payment from the cart and the session and carried
// whole; it becomes JSON only where it meets the back office and the database.
struct Sale {
    // Made once per payment and sent with every post of this sale, so that the back office
    // recognises a repeat. Empty for a sale that never had one.
    QString saleKey;
    QString businessId;
    QString cashierId;
    QString cashierName;
    std::optional<QString> customerName;
    std::optional<QString> customerPhone;
    // The cart lines in cart order.
    CartList items;
    // "cash", "card" or "transfer".
    QString paymentMethod;
    double amountPaid = 0.0;
    double changeDue = 0.0;
    // What cash rounding added to the total for the cash asked of the customer (negative when
    // it took off); the total itself stays exact. 0 for card and transfer.
    double cashRounding = 0.0;
    double discount = 0.0;
    double subtotal = 0.0;
    double total = 0.0;
    double vatAmount = 0.0;
    double vatRate = 0.0;
    // The open shift; sent only with a queued sale.
    std::optional<QString> shiftId;
    std::optional<QString> tillId;
    std::optional<QString> tillName;
    std::optional<QString> voucherCode;
    std::optional<QString> voucherId;
    // Once recorded: the back office's receipt number, or the terminal's own for a queued sale.
    QString receiptNumber;
    bool isOffline = false;
};
