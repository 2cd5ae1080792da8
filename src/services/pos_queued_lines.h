#pragma once

#include "utils/json_map.h"

// The sale lines a queued row keeps in "items_json", read back whole or not at all: a sale is
// never sent with part of its lines.
namespace PosQueuedLines {

// The list of lines, each an object with the texts "product_id" and "product_name" and the
// numbers "quantity", "unit_price" and "discount". Throws Failure saying what is wrong, in
// words that never quote the row's own text.
JsonMap read(const JsonMap& row);

}  // namespace PosQueuedLines
