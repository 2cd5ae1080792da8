#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "models/product.h"
#include "utils/json_map.h"

// One line of the cart; the sale screen changes quantity in place.
struct CartItem {
    Product product;
    std::int64_t quantity = 1;
    double discount = 0.0;
    // Sold at a scale label's own price: never merged with another line.
    bool fromScaleLabel = false;
    // The price the line was held at, when the catalogue's price had changed by the time the
    // held sale was resumed: the cart shows both.
    std::optional<double> heldPrice = std::nullopt;
    // The product's own price while the line is sold at another one (a price override); the
    // line's price is product.sellingPrice either way, as a scale label's is.
    std::optional<double> listPrice = std::nullopt;
    // The discount as a percentage of the line, when it was given as one: it follows the
    // quantity and the price.
    std::optional<double> discountPercent = std::nullopt;

    double lineTotal() const;
    // Price times quantity, before the line's discount.
    double grossTotal() const;
    // Sold at a price or with a discount of its own: never merged with another line.
    bool isCorrected() const;
    // Keeps the discount on the line after its quantity or price changed: a percentage is
    // worked out again, an amount never takes the line below zero.
    void refitDiscount();
    // The sale line as sent to the back office and kept in the offline queue.
    JsonMap toCheckoutJson() const;
};

using CartList = std::vector<CartItem>;
