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
    // price times quantity less its discount) shared evenly over its units, times what the
    // customer paid for the lines, the sale's total (after the voucher discount, with VAT)
    // over its subtotal. Unrounded.
    double paidFor(const std::string& productId, std::int64_t units) const;

    // The sale's total less what its refunds paid back, each stored to the hundredth and so
    // allowed half a hundredth of rounding.
    double leftToPayBack() const;

private:
    std::vector<SoldLine> m_lines;
    // At least 0; above 1 when VAT was charged on the lines.
    double m_paidPart = 1;
    double m_total = 0;
    double m_refunded = 0;
    std::int64_t m_refunds = 0;
};

}  // namespace sandbox
