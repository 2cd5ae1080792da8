#pragma once

#include "models/product.h"

#include <QString>

#include <optional>
#include <vector>

// The answer of a product search.
struct SearchResult {
    std::vector<Product> products;
    // Set when the back office refused the search, or the cache fallback found nothing.
    std::optional<QString> error;
};
