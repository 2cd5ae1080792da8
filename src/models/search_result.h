#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "models/product.h"

// The answer of a product search.
struct SearchResult {
    std::vector<Product> products;
    // Set when the back office refused the search, or the cache fallback found nothing.
    std::optional<QString> error;
};
