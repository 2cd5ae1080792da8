/*
 * Rebuilds, from the stored sale and its refunds, how many units of each line came back and how
 * much money may still be paid back. load() reads everything once into the object and the other
 * methods only compute on that snapshot, so a refund recorded later does not show until load()
 * runs again. Lines stay in line_no order, which both the spreading of returns and the pricing of
 * units rely on.
 */
#include "sale_returns.h"

#include <algorithm>
#include <map>

namespace sandbox {

namespace {

double exactTotal(const SoldLine& line) {
    return line.unitPrice * static_cast<double>(line.quantity) - line.discount;
}

}  // namespace

SaleReturns SaleReturns::load(SandboxStore& store, const std::string& saleId) {
    SaleReturns returns;
    auto lines = store.prepare(
        "SELECT line_no, product_id, product_name, quantity, unit_price, discount, total_price"
        " FROM sale_items WHERE sale_id = ? ORDER BY line_no");
    lines.bindAll(saleId);
    double subtotal = 0;
    while (lines.step()) {
        SoldLine line;
        line.lineNo = lines.integer(0);
        line.productId = lines.text(1);
        line.productName = lines.text(2);
        line.quantity = lines.integer(3);
        line.unitPrice = lines.real(4);
        line.discount = lines.real(5);
        line.totalPrice = lines.real(6);
        subtotal += exactTotal(line);
        returns.m_lines.push_back(line);
    }

    auto sale = store.prepare("SELECT total FROM sales WHERE id = ?");
    sale.bindAll(saleId);
    returns.m_total = sale.step() ? sale.real(0) : 0.0;
    // Subtotal 100 with a voucher discount of 10 and 20 % VAT gives a total of 108 and a paid part
    // of 1.08. A subtotal of 0 gives 0 instead of a division by zero.
    returns.m_paidPart = subtotal > 0 ? std::max(0.0, returns.m_total / subtotal) : 0.0;

    auto refunds =
        store.prepare("SELECT COUNT(*), COALESCE(SUM(total), 0) FROM refunds WHERE sale_id = ?");
    refunds.bindAll(saleId);
    refunds.step();
    returns.m_refunds = refunds.integer(0);
    returns.m_refunded = refunds.real(1);

    auto returned = store.prepare(
        "SELECT i.product_id, SUM(i.quantity) FROM refund_items i"
        " JOIN refunds r ON r.id = i.refund_id WHERE r.sale_id = ? GROUP BY i.product_id");
    returned.bindAll(saleId);
    std::map<std::string, std::int64_t> left;
    while (returned.step()) {
        left[returned.text(0)] = returned.integer(1);
    }
    for (SoldLine& line : returns.m_lines) {
        // A reference, so what one line takes is gone for the next: 4 units back on lines of 2 and
        // 3 are split as 2 and 2. A product without returns starts at 0 here.
        std::int64_t& units = left[line.productId];
        line.returned = std::min(units, line.quantity);
        units -= line.returned;
    }
    return returns;
}

bool SaleReturns::sold(const std::string& productId) const {
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const SoldLine& line) { return line.productId == productId; });
}

std::int64_t SaleReturns::soldQuantity(const std::string& productId) const {
    std::int64_t units = 0;
    for (const SoldLine& line : m_lines) {
        units += line.productId == productId ? line.quantity : 0;
    }
    return units;
}

std::int64_t SaleReturns::returnedQuantity(const std::string& productId) const {
    std::int64_t units = 0;
    for (const SoldLine& line : m_lines) {
        units += line.productId == productId ? line.returned : 0;
    }
    return units;
}

std::string SaleReturns::productName(const std::string& productId) const {
    for (const SoldLine& line : m_lines) {
        if (line.productId == productId) {
            return line.productName;
        }
    }
    return productId;
}

// With lines of 2 at 10 and 3 at 8, 3 units take 20 from the first and a third of 24 from the
// second, 28 before the paid part. Units beyond those sold add nothing.
double SaleReturns::paidFor(const std::string& productId, std::int64_t units) const {
    double paid = 0;
    for (const SoldLine& line : m_lines) {
        if (line.productId != productId || units <= 0) {
            continue;
        }
        const std::int64_t taken = std::min(units, line.quantity);
        // A line discounted below nothing paid nothing.
        paid += std::max(0.0, exactTotal(line)) * static_cast<double>(taken) /
                static_cast<double>(line.quantity);
        units -= taken;
    }
    return paid * m_paidPart;
}

}  // namespace sandbox

namespace sandbox {

// A total of 10.00 with 9.99 paid back in 3 refunds leaves 0.01 + 0.015 = 0.025.
double SaleReturns::leftToPayBack() const {
    constexpr double kHalfHundredth = 0.005;
    return m_total - m_refunded + kHalfHundredth * static_cast<double>(m_refunds);
}

}  // namespace sandbox
