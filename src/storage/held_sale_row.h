#pragma once

#include "models/held_sale.h"
#include "utils/json_map.h"

// A row of "held_sales" read back into the cart it holds.
namespace HeldSaleRow {

// Throws RecordTypeError for a row this terminal did not write: a value of the wrong type, or
// lines that are not the JSON list it keeps.
HeldSale read(const JsonMap& row);

}  // namespace HeldSaleRow
