#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "models/cart_item.h"

// What the customer may see, whole: the customer window draws it, and anything else facing
// the customer reads the same value. The sale builds it at every change and hands it to the
// cart store, which keeps the phase and the thank-you amounts (the page of a paid sale has a
// timer of its own).
struct CustomerView {
    enum class Phase {
        // The sale is being built: its lines and the amount due.
        building,
        // A sale has been paid: its total and the change.
        thankYou,
    };

    Phase phase = Phase::building;
    // The sale's own cart list, observed in place and never copied; sharing keeps the list
    // alive for the customer window after the sale screen has gone.
    std::shared_ptr<const CartList> lines = std::make_shared<const CartList>();
    double subtotal = 0.0;
    // The amount due: subtotal less the voucher's discount, plus VAT.
    double total = 0.0;
    // The applied voucher's code, absent while none is applied, and what it takes off.
    std::optional<QString> voucherCode;
    double discount = 0.0;
    QString businessName;
    // The cashier's name; absent while no staff record is loaded.
    std::optional<QString> staffName;
    QString currencySymbol;
    // The business's three-letter code, for a display that cannot draw the symbol.
    QString currencyCode;
    // The lines on show are of a sale already paid; the next scan begins a new one.
    bool paid = false;
    // The sale just paid, for the thank-you page.
    double thankYouTotal = 0.0;
    double thankYouChange = 0.0;

    bool isThankYou() const { return phase == Phase::thankYou; }
    // The voucher's saving shows only while it takes something off.
    bool showsSaving() const { return voucherCode.has_value() && discount > 0; }
    bool showsChange() const { return thankYouChange > 0; }
};
