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

    double lineTotal() const;
    // The sale line as sent to the back office and kept in the offline queue.
    JsonMap toCheckoutJson() const;
};

using CartList = std::vector<CartItem>;
