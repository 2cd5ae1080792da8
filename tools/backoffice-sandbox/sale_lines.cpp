/*
 * Turns the "items" of a posted body into SaleLine records and compares amounts computed on two
 * sides. Reading stops with a Refusal at the first bad line, so a caller gets the whole list or
 * nothing.
 */
#include "sale_lines.h"

#include <algorithm>
#include <cmath>

namespace sandbox {

namespace {

constexpr double kRelativeTolerance = 1e-9;

}  // namespace

std::vector<SaleLine> readSaleLines(const Json& body) {
    const auto items = body.find("items");
    if (items == body.end() || !items->is_array() || items->empty()) {
        throw Refusal(400, "items must be a non-empty list of sale lines");
    }
    std::vector<SaleLine> lines;
    for (const Json& item : *items) {
        if (!item.is_object()) {
            throw Refusal(400, "Each sale line must be a JSON object");
        }
        SaleLine line;
        line.productId = requiredText(item, "product_id");
        line.productName = optionalText(item, "product_name").value_or("");
        const auto quantity = item.find("quantity");
        if (quantity == item.end() || !quantity->is_number_integer() ||
            quantity->get<std::int64_t>() <= 0) {
            throw Refusal(400, "quantity must be a whole number above 0");
        }
        line.quantity = quantity->get<std::int64_t>();
        line.unitPrice = requiredNumber(item, "unit_price");
        line.discount = optionalNumber(item, "discount", 0);
        if (line.unitPrice < 0 || line.discount < 0) {
            throw Refusal(400, "unit_price and discount cannot be negative");
        }
        // The discount is taken once from the line, not per unit: 3 at 2.50 less 0.50 gives 7.00.
        line.exactTotal = line.unitPrice * static_cast<double>(line.quantity) - line.discount;
        line.total = roundMoney(line.exactTotal);
        lines.push_back(line);
    }
    return lines;
}

// The slack grows with the larger amount but does not fall below 1e-9: amounts near 50000 may
// differ by 0.00005, and two zeros still match.
bool sameAmount(double sent, double computed) {
    return std::fabs(sent - computed) <=
           kRelativeTolerance * std::max({1.0, std::fabs(sent), std::fabs(computed)});
}

}  // namespace sandbox
