/*
 * Draws each sale order from one seeded generator: how many lines, which products, their
 * quantities, then voucher, payment method and tender. Every draw advances the same generator, so
 * adding, removing or reordering one changes all that follows for a given seed.
 */
#include "sale_orders.h"

#include <algorithm>
#include <utility>

#include "terminal_protocol.h"

namespace {

// Vouchers of the demo shop that every cart may carry: no use limit, no expiry in sight.
// BIG5000 is refused below its minimum, and the sale goes on without it.
constexpr const char* kVouchers[] = {"SAVE500", "TENOFF", "BIG5000"};
// Cash stands twice so that it is drawn for half of the sales.
constexpr const char* kMethods[] = {"cash", "cash", "card", "transfer"};

}  // namespace

SaleOrders::SaleOrders(std::uint64_t seed, std::vector<QString> barcodes)
    : m_random(seed), m_barcodes(std::move(barcodes)) {}

JsonMap SaleOrders::next(std::int64_t number) {
    // Needs at least one barcode; an empty list would ask for a range from 1 to 0, which the
    // distribution does not allow.
    const auto lineCount = std::uniform_int_distribution<std::size_t>(
        1, std::min<std::size_t>(30, m_barcodes.size()))(m_random);
    std::vector<QString> picked;
    std::sample(m_barcodes.begin(), m_barcodes.end(), std::back_inserter(picked), lineCount,
                m_random);
    // std::sample keeps the catalogue's order here, so the lines are shuffled separately.
    std::shuffle(picked.begin(), picked.end(), m_random);
    JsonMap lines = JsonMap::array();
    for (const QString& barcode : picked) {
        // Three values of ten, 0 to 2, give a quantity of 2 to 5.
        const bool several = std::uniform_int_distribution<int>(0, 9)(m_random) < 3;
        const int quantity = several ? std::uniform_int_distribution<int>(2, 5)(m_random) : 1;
        lines.push_back(JsonMap::array({barcode.toStdString(), quantity}));
    }
    JsonMap voucher = nullptr;
    if (std::uniform_int_distribution<int>(0, 4)(m_random) == 0) {
        voucher = kVouchers[std::uniform_int_distribution<std::size_t>(0, 2)(m_random)];
    }
    const std::string method = kMethods[std::uniform_int_distribution<std::size_t>(0, 3)(m_random)];
    const bool even = std::uniform_int_distribution<int>(0, 1)(m_random) == 0;
    // Cash is paid exactly or with a note; the other methods carry the exact amount or none.
    const char* tender =
        method == "cash" ? (even ? TerminalProtocol::kTenderExact : TerminalProtocol::kTenderNote)
                         : (even ? TerminalProtocol::kTenderExact : TerminalProtocol::kTenderNone);
    return JsonMap{{"sale", number},
                   {"lines", lines},
                   {"voucher", voucher},
                   {"method", method},
                   {"tender", tender}};
}
