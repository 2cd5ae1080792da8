/*
 * Works out what a customer gets back for returned units and records which units have come back.
 * Pay-back and discount share one walk over the sold lines, and markReturned counts along the same
 * order, first line first. Each starts from the units already returned, so the figures for a
 * return must be taken before its units are marked.
 */
#include "models/returnable_sale.h"

#include <algorithm>
#include <functional>

namespace {

// Walks the product's next `units` not yet returned, line by line in the order sold.
void forNextUnits(const std::vector<ReturnableLine>& lines, const QString& productId,
                  std::int64_t units,
                  const std::function<void(const ReturnableLine&, std::int64_t)>& take) {
    for (const ReturnableLine& line : lines) {
        if (units <= 0) {
            return;
        }
        // Skipping lines without a positive quantity also keeps partOf from dividing by zero.
        if (line.productId != productId || line.quantity <= 0) {
            continue;
        }
        // With lines of 2 (1 already returned) and 3, asking for 3 units takes 1 from the first
        // and 2 from the second. Units beyond what is left are ignored.
        const std::int64_t taken =
            std::min(units, std::max<std::int64_t>(0, line.quantity - line.returned));
        if (taken > 0) {
            take(line, taken);
            units -= taken;
        }
    }
}

double partOf(const ReturnableLine& line, std::int64_t units) {
    return static_cast<double>(units) / static_cast<double>(line.quantity);
}

}  // namespace

std::vector<ReturnableProduct> ReturnableSale::products() const {
    std::vector<ReturnableProduct> merged;
    for (const ReturnableLine& line : lines) {
        auto it = std::find_if(merged.begin(), merged.end(), [&](const ReturnableProduct& p) {
            return p.productId == line.productId;
        });
        if (it == merged.end()) {
            merged.push_back({line.productId, line.productName, 0, 0, line.unitPrice});
            // push_back may move the vector's storage, so the iterator is taken afresh.
            it = std::prev(merged.end());
        }
        it->sold += line.quantity;
        it->returned += line.returned;
    }
    return merged;
}

double ReturnableSale::payBack(const QString& productId, std::int64_t units) const {
    // Guards the division by subtotal below.
    if (subtotal <= 0) {
        return 0.0;
    }
    double value = 0.0;
    forNextUnits(lines, productId, units, [&](const ReturnableLine& line, std::int64_t taken) {
        // A line discounted below nothing paid nothing.
        const double lineValue =
            std::max(0.0, line.unitPrice * static_cast<double>(line.quantity) - line.discount);
        value += lineValue * partOf(line, taken);
    });
    // Two units at 100 less a discount of 20 make 180, so one unit is worth 90; with subtotal 180
    // and total 207 it pays back 103.5.
    return value * std::max(0.0, total / subtotal);
}

double ReturnableSale::discountOf(const QString& productId, std::int64_t units) const {
    double discount = 0.0;
    forNextUnits(lines, productId, units, [&](const ReturnableLine& line, std::int64_t taken) {
        discount += line.discount * partOf(line, taken);
    });
    return discount;
}

double ReturnableSale::leftToPayBack() const {
    return std::max(0.0, total - refunded);
}

void ReturnableSale::markReturned(const QString& productId, std::int64_t units) {
    for (ReturnableLine& line : lines) {
        if (units <= 0) {
            return;
        }
        if (line.productId != productId) {
            continue;
        }
        const std::int64_t taken =
            std::min(units, std::max<std::int64_t>(0, line.quantity - line.returned));
        // Adds at most what the line has left, so returned is never pushed above quantity here.
        line.returned += taken;
        units -= taken;
    }
}
