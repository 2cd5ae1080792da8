/*
 * Sums the cart's line totals and derives taxable amount, VAT and total from its arguments alone.
 */
#include "sale/sale_totals.h"

SaleTotals SaleTotals::of(const CartList& cart, double voucherDiscount, bool vatEnabled,
                          double vatRate) {
    SaleTotals totals;
    for (const CartItem& item : cart) {
        totals.subtotal += item.lineTotal();
    }
    totals.taxable = totals.subtotal - voucherDiscount;
    // Multiplied first, then divided, so that 900 at 7.5 gives exactly 67.5.
    totals.vat = vatEnabled ? totals.taxable * vatRate / 100.0 : 0.0;
    // Subtotal 1000, voucher 100 and VAT at 7.5 give 967.5.
    totals.total = totals.subtotal - voucherDiscount + totals.vat;
    return totals;
}
