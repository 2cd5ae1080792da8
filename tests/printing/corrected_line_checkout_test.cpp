// A discounted line and an overridden one through checkout, online and queued offline: what
// the back office is sent and records, and what the receipt prints.
#include <QStringList>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "capturing_print_service.h"
#include "pdf_readback.h"
#include "printing/receipt_service.h"
#include "sale/pos_sale_state_fixture.h"
#include "support/qt_printers.h"

namespace {

using Kind = LineCorrection::Kind;

// Two tins at 3850 with 700 off the line, and a 900 g tin sold at 7000 instead of 7900.
const std::string kItems =
    R"([{"product_id":"prod_0001","product_name":"Full Cream Milk Powder 400g","quantity":2,)"
    R"("unit_price":3850.0,"discount":700.0},)"
    R"({"product_id":"prod_0002","product_name":"Full Cream Milk Powder 900g","quantity":1,)"
    R"("unit_price":7000.0,"discount":0.0}])";

// Builds a cart with both corrections, pays for it, and checks the same figures in the back
// office's record and on the printed receipt. Subtotal: 2 x 3850 - 700 = 7000 for the small tins
// plus 7000 for the big one, 14000. The total of 15050 is 1050 more, 7.5 % of the subtotal.
class CorrectedLineCheckoutTest : public PosSaleStateFixture {
protected:
    // The cart of both corrections, each approved by Amaka Obi.
    PosSaleState& correctedCart() {
        // Without the shift, which the back office has never seen, a queued sale can be sent.
        m_preferences.remove(PreferenceKeys::shiftId);
        PosSaleState& state = loadedState();
        scan(kMilkBarcode);
        scan(kMilkBarcode);
        scan(kBigMilkBarcode);
        // The approver's answer is lined up first, because syncWait does not return until the
        // correction is over. Each correction needs an answer of its own.
        m_prompt.type({{QStringLiteral("Amaka Obi"), QStringLiteral("manager123")}});
        // The amount comes off the whole line, not off each tin: 7700 becomes 7000.
        syncWait(state.correctLine(0, {Kind::amountOff, 700.0, QStringLiteral("Dented tins")}));
        m_prompt.type({{QStringLiteral("Amaka Obi"), QStringLiteral("manager123")}});
        // Replaces the unit price of 7900 and leaves the line's discount at 0. This one is given
        // no reason.
        syncWait(state.correctLine(1, {Kind::unitPrice, 7000.0, std::nullopt}));
        // EXPECT and not ASSERT, since ASSERT returns without a value and this method must return
        // the state.
        EXPECT_DOUBLE_EQ(state._subtotal(), 14'000.0);
        return state;
    }

    void payByCard(PosSaleState& state) {
        state.setPaymentMethod(QStringLiteral("card"));
        syncWait(state._processPayment());
        ASSERT_EQ(m_receipts.size(), 1U);
    }

    // The sale the sandbox recorded last.
    JsonMap recordedSale() {
        // A null value stands for "no sale recorded", which expectRecorded checks before it reads
        // any field.
        const JsonMap sales = m_sandbox.control("GET", "/__control/sales").at("sales");
        return sales.empty() ? JsonMap() : sales.back();
    }

    void expectRecorded(const JsonMap& sale) {
        ASSERT_FALSE(sale.is_null());
        EXPECT_DOUBLE_EQ(sale.at("subtotal").get<double>(), 14'000.0);
        EXPECT_DOUBLE_EQ(sale.at("total").get<double>(), 15'050.0);
        const JsonMap& items = sale.at("items");
        ASSERT_EQ(items.size(), 2U);
        // The discounted line keeps its price and carries the 700 beside it, while the overridden
        // line has only a new unit price.
        EXPECT_DOUBLE_EQ(items[0].at("discount").get<double>(), 700.0);
        EXPECT_DOUBLE_EQ(items[0].at("total_price").get<double>(), 7000.0);
        EXPECT_DOUBLE_EQ(items[1].at("unit_price").get<double>(), 7000.0);
        EXPECT_DOUBLE_EQ(items[1].at("total_price").get<double>(), 7000.0);
    }

    // The receipt of the sale just paid, as its PDF reads.
    QStringList receiptLines(PosSaleState& state) {
        // This puts the sale into m_prints. The real ReceiptService then lays it out, so the PDF
        // is made from what the state handed over.
        syncWait(state.printReceipt(m_receipts[0]));
        EXPECT_EQ(m_prints.size(), 1U);
        CapturingPrintService service;
        ReceiptService receipts(service);
        syncWait(receipts.printSale(m_prints[0].business, m_prints[0]));
        return PdfReadback::lines(service.jobs().at(0).firstLayout);
    }

    static void expectReceiptLines(const QStringList& lines) {
        // Both lines come to 7000.00, so quantity and unit price tell them apart. A count of 1
        // also rules out a line printed twice.
        EXPECT_EQ(lines.filter(QStringLiteral(" 2 ₦3850.0 ₦7000.00")).size(), 1)
            << lines.join('\n').toStdString();
        EXPECT_EQ(lines.filter(QStringLiteral(" 1 ₦7000.0 ₦7000.00")).size(), 1)
            << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.contains(QStringLiteral("Subtotal ₦14000.00")));
        EXPECT_TRUE(lines.contains(QStringLiteral("TOTAL ₦15050.00")));
    }
};

TEST_F(CorrectedLineCheckoutTest, OnlineOnlyTheLinesDiscountAndUnitPriceChange) {
    PosSaleState& state = correctedCart();
    // Drops the requests made while loading and correcting, so that only those of the payment are
    // looked at.
    m_sandbox.clearReceivedRequests();
    payByCard(state);

    const std::vector<JsonMap> bodies = bodiesSentTo("/api/sales/checkout");
    ASSERT_EQ(bodies.size(), 1U);
    // Compared as text, so the order of the keys and the form of the numbers, such as 3850.0,
    // count too.
    EXPECT_EQ(bodies[0].at("items").dump(), kItems);
    EXPECT_DOUBLE_EQ(bodies[0].at("subtotal").get<double>(), 14'000.0);
    // The sale's own discount stays 0. The 700 is already inside the subtotal and would be taken
    // off twice if it appeared here.
    EXPECT_DOUBLE_EQ(bodies[0].at("discount").get<double>(), 0.0);
    expectRecorded(recordedSale());
    expectReceiptLines(receiptLines(state));
}

TEST_F(CorrectedLineCheckoutTest, OfflineTheQueuedLinesKeepTheirFormatAndReachTheBackOffice) {
    PosSaleState& state = correctedCart();
    // Set before paying, so that the checkout request fails and the sale goes into the queue.
    failNext("/api/sales/checkout");
    payByCard(state);
    ASSERT_TRUE(m_receipts[0].isOffline);

    const std::vector<JsonMap> queued = queuedSales();
    ASSERT_EQ(queued.size(), 1U);
    // The queue holds the items as a string, which must equal the JSON sent online character for
    // character.
    EXPECT_EQ(queued[0].at("items_json").get<std::string>(), kItems);
    expectReceiptLines(receiptLines(state));

    // Leaves out the attempt that failed, so the one request counted below is the one made by the
    // sync.
    m_sandbox.clearReceivedRequests();
    syncWait(state._trySync());
    const std::vector<JsonMap> sent = bodiesSentTo("/api/sales/checkout");
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].at("items").dump(), kItems);
    expectRecorded(recordedSale());
}

}  // namespace
