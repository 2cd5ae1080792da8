#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sandbox_store.h"

namespace sandbox {

// One line of a recorded sale and how much of it has been returned so far.
struct SoldLine {
    std::int64_t lineNo = 0;
    std::string productId;
    std::string productName;
    std::int64_t quantity = 0;
    double unitPrice = 0;
    double discount = 0;
    // As stored: rounded to hundredths.
    double totalPrice = 0;
    std::int64_t returned = 0;
};

// What a recorded sale sold and what its refunds have taken back. A product sold on several
// lines is returned from its first line first. The caller holds the store lock.
class SaleReturns {
public:
    static SaleReturns load(SandboxStore& store, const std::string& saleId);

    // In the order sold.
    const std::vector<SoldLine>& lines() const { return m_lines; }

    bool sold(const std::string& productId) const;
    std::int64_t soldQuantity(const std::string& productId) const;
    std::int64_t returnedQuantity(const std::string& productId) const;
    // The name the sale recorded for the product.
    std::string productName(const std::string& productId) const;

    // What may be paid back for the first `units` of the product: each line's total (unit
    // price times quantity less its discount) shared evenly over its units, times the part of
    // the lines' totals the customer actually paid, which is the sale's total (after the
    // voucher discount, with VAT) over its subtotal, and never more than 1: a line's refund
    // is neither more than the line as sold nor more than its share of what was paid.
    // Unrounded.
    double paidFor(const std::string& productId, std::int64_t units) const;

private:
    std::vector<SoldLine> m_lines;
    // From 0 to 1.
    double m_paidPart = 1;
};

}  // namespace sandbox
