#pragma once

#include "models/cart_item.h"

// The amounts of a sale, worked out from the cart at every use. Nothing is rounded and
// nothing clamped: a discount above the subtotal gives a negative VAT and total.
struct SaleTotals {
    double subtotal = 0.0;
    double taxable = 0.0;
    double vat = 0.0;
    double total = 0.0;

    static SaleTotals of(const CartList& cart, double voucherDiscount, bool vatEnabled,
                         double vatRate);
};
