#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "json_http.h"

namespace sandbox {

// One line of a posted sale or refund, as the terminal's checkout line map carries it.
struct SaleLine {
    std::string productId;
    std::string productName;
    std::int64_t quantity = 0;
    double unitPrice = 0;
    double discount = 0;
    // Unrounded, as the terminal computes it; the stored line total is rounded.
    double exactTotal = 0;
    double total = 0;
};

// The body's "items": a non-empty list of line maps with a whole quantity above 0 and no
// negative price or discount; throws Refusal otherwise.
std::vector<SaleLine> readSaleLines(const Json& body);

// A sent amount may differ from the one computed here by floating-point noise, no more: the
// terminal adds the same unrounded line totals, perhaps in another order.
bool sameAmount(double sent, double computed);

}  // namespace sandbox
