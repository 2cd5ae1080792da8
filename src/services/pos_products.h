#pragma once

#include <optional>
#include <vector>

#include "models/product.h"
#include "utils/json_map.h"

// Products read from back-office maps and product cache rows.
namespace PosProducts {

// The maps that Product::fromMap accepts, in order; other elements are skipped.
std::vector<Product> fromMaps(const std::vector<JsonMap>& maps);

// A cached product is always active. Throws RecordTypeError when a text column holds another
// type.
Product fromCacheRow(const JsonMap& row);

}  // namespace PosProducts
