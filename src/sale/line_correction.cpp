/*
 * Checks a correction against a cart line and works out the corrected line, without touching the
 * cart. refusalFor() comes first: appliedTo() tests nothing and would take a negative price as it
 * stands.
 */
#include "sale/line_correction.h"

#include <QtGlobal>
#include <cmath>

namespace {

const char* const kNotANumber = QT_TRANSLATE_NOOP("Failure", "Enter the amount as a number");
const char* const kBelowZeroDiscount =
    QT_TRANSLATE_NOOP("Failure", "A discount cannot be below zero");
const char* const kLineBelowZero =
    QT_TRANSLATE_NOOP("Failure", "A discount cannot take the line below zero");
const char* const kPriceNotAboveZero =
    QT_TRANSLATE_NOOP("Failure", "A price override must be above zero");

}  // namespace

ApprovalAction LineCorrection::action() const {
    return kind == Kind::unitPrice ? ApprovalAction::priceOverride : ApprovalAction::lineDiscount;
}

QString LineCorrection::refusalFor(const CartItem& line) const {
    // Tested ahead of the ranges, because comparisons with NaN are false and a NaN discount would
    // pass both of its limits.
    if (!std::isfinite(value)) {
        return QString::fromUtf8(kNotANumber);
    }
    switch (kind) {
        case Kind::amountOff:
            if (value < 0.0) {
                return QString::fromUtf8(kBelowZeroDiscount);
            }
            return value > line.grossTotal() ? QString::fromUtf8(kLineBelowZero) : QString();
        case Kind::percentOff:
            if (value < 0.0) {
                return QString::fromUtf8(kBelowZeroDiscount);
            }
            return value > 100.0 ? QString::fromUtf8(kLineBelowZero) : QString();
        case Kind::unitPrice:
            return value > 0.0 ? QString() : QString::fromUtf8(kPriceNotAboveZero);
    }
    return QString();
}

CartItem LineCorrection::appliedTo(CartItem line) const {
    switch (kind) {
        case Kind::amountOff:
            line.discountPercent.reset();
            line.discount = value;
            break;
        case Kind::percentOff:
            line.discountPercent = value;
            line.refitDiscount();
            break;
        case Kind::unitPrice: {
            // Keeps the product's own price through repeated overrides. From 500, an override to
            // 450 stores listPrice 500; a second to 400 still finds 500 there, not 450; one back
            // to 500 clears it.
            const double listPrice = line.listPrice.value_or(line.product.sellingPrice);
            line.product.sellingPrice = value;
            // Back at the product's own price, the line is no longer overridden.
            if (value == listPrice) {
                line.listPrice.reset();
            } else {
                line.listPrice = listPrice;
            }
            // A lower price may leave less room for a discount already given, so it is fitted
            // again after the price is set.
            line.refitDiscount();
            break;
        }
    }
    return line;
}
