#pragma once

#include "models/product.h"
#include "utils/json_map.h"

// Products read from product cache rows.
namespace PosProducts {

// A cached product is always active. Throws RecordTypeError when a text column holds another
// type.
Product fromCacheRow(const JsonMap& row);

}  // namespace PosProducts
