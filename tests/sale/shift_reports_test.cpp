/*
 * Makes sales and cash movements on a till, prints its X and Z reports, and checks the printed
 * figures against what was done. Sales go through pay(), which leaves their receipts in
 * m_receipts, and the expected amounts are computed from those receipts. The printed report is
 * read back from the receipt printer as a RollDocument, whose rows, tables and lines the static
 * helpers search. What was journaled is read separately from the database, since a report has to
 * be recorded even when it does not reach paper.
 */
#include <gtest/gtest.h>

#include "sale/pos_sale_state_fixture.h"

namespace {

using Kind = CashMovement::Kind;
using Money = RollDocument::Money;

// A till whose cash drawer hangs on the receipt printer.
class ShiftReportsTest : public PosSaleStateFixture {
protected:
    void SetUp() override {
        PosSaleStateFixture::SetUp();
        // The drawer opens at once and does nothing else, so openDrawer() can complete without
        // hardware.
        m_receiptPrinter.setDrawer([] { return done(); });
    }

    static QCoro::Task<> done() { co_return; }
    // The co_return after the throw is never reached, but it makes this function a coroutine.
    // Without it the Failure would be thrown at the call itself instead of when the returned task
    // is awaited.
    static QCoro::Task<> outOfPaper() {
        throw Failure(QStringLiteral("Printer out of paper"));
        co_return;
    }

    // Takes one sale from payment to an empty cart, so the next scan starts a new sale. The cart
    // has to be filled first. Card and transfer sales pass an empty amount, as there is no cash
    // tendered.
    void pay(const QString& method, const QString& amount) {
        m_state->setPaymentMethod(method);
        m_state->setAmountPaidText(amount);
        syncWait(m_state->_processPayment());
        m_state->_clearCart();
    }

    // The value at the right of the row whose label starts so, in the report's body.
    static std::optional<RollDocument::Value> valueOf(const RollDocument& report,
                                                      const QString& label) {
        for (const RollDocument::Item& item : report.body) {
            if (const auto* row = std::get_if<RollDocument::Row>(&item)) {
                // The first row that fits wins and case counts. "Sales" also begins "Sales waiting
                // to be sent", so the number of sales must stand higher in the report. "EXPECTED
                // CASH" and "Expected cash" are two different rows.
                if (row->label.startsWith(label)) {
                    return row->value;
                }
            }
        }
        return std::nullopt;
    }
    // Finds the first table in the body, which holds the takings by payment method. The pointer
    // leads into the report passed in and is valid no longer than that report.
    static const RollDocument::Table* methodTable(const RollDocument& report) {
        for (const RollDocument::Item& item : report.body) {
            if (const auto* table = std::get_if<RollDocument::Table>(&item)) {
                return table;
            }
        }
        return nullptr;
    }
    // Compares the whole text, unlike valueOf(), which takes the start of a label.
    static bool hasLine(const RollDocument& report, const QString& text) {
        for (const RollDocument::Item& item : report.body) {
            if (const auto* line = std::get_if<RollDocument::Line>(&item)) {
                if (line->text == text) {
                    return true;
                }
            }
        }
        return false;
    }
    std::vector<JsonMap> reportEntries() {
        return rows("SELECT record_json FROM journal WHERE kind = 'report' ORDER BY sequence");
    }
};

// A shift of cash, card and transfer sales, one with a voucher, one still queued, and a
// movement of each kind: every figure of the X report follows from what was made.
TEST_F(ShiftReportsTest, XReportMidShiftCountsEveryFigureFromTheJournal) {
    loadedState();
    scan(kMilkBarcode);
    pay(QStringLiteral("cash"), QStringLiteral("5000"));
    scan(kBigMilkBarcode);
    pay(QStringLiteral("card"), QString());
    scan(kBigMilkBarcode);
    // This third sale is the one with the discount, so sales[2] is used for the voucher figures
    // below.
    applyVoucher(QStringLiteral("SAVE500"));
    pay(QStringLiteral("transfer"), QString());
    // Without a sale the drawer opens once the manager approves, checked online.
    m_prompt.type({{QStringLiteral("Amaka Obi"), QStringLiteral("manager123")}});
    syncWait(m_state->openDrawer());
    scan(kMilkBarcode);
    scan(kMilkBarcode);
    // From here on the server is gone. The fourth sale is queued, and the cash movements and the
    // report itself are made offline. The drawer approval had to come earlier because it needs the
    // server.
    m_sandbox.stop();
    pay(QStringLiteral("cash"), QStringLiteral("10000"));
    ASSERT_EQ(m_receipts.size(), 4U);
    syncWait(m_state->cashMovements().record(Kind::PaidIn, 10000, QStringLiteral("Float top-up")));
    syncWait(
        m_state->cashMovements().record(Kind::PaidOut, 2000, QStringLiteral("Supplier payment")));
    syncWait(m_state->cashMovements().record(Kind::SafeDrop, 5000, QStringLiteral("Excess cash")));
    // Other documents may have been printed by now, so the report is recognised as one more than
    // this count.
    const std::size_t printed = m_receiptPrinter.documents().size();

    syncWait(m_state->shiftReports().printX());

    ASSERT_EQ(m_receiptPrinter.documents().size(), printed + 1);
    const RollDocument& report = m_receiptPrinter.documents().back();
    const std::vector<Sale>& sales = m_receipts;
    // The wrappers choose the kind of value as well as its content: amounts must be in the report
    // as Money, and counts such as "4" as text.
    auto money = [](double amount) { return RollDocument::Value(Money{amount}); };
    auto text = [](const QString& value) { return RollDocument::Value(value); };
    EXPECT_TRUE(report.jobName.startsWith(QStringLiteral("XReport_")));
    EXPECT_TRUE(hasLine(report, QStringLiteral("X REPORT")));
    EXPECT_EQ(valueOf(report, QStringLiteral("Report")), text(QStringLiteral("X")));
    EXPECT_EQ(valueOf(report, QStringLiteral("Cashier")), text(QStringLiteral("Chidi Eze")));
    EXPECT_EQ(valueOf(report, QStringLiteral("Closed")), text(QStringLiteral("now")));
    EXPECT_EQ(valueOf(report, QStringLiteral("Sales")), text(QStringLiteral("4")));
    EXPECT_EQ(valueOf(report, QStringLiteral("First receipt")), text(sales[0].receiptNumber));
    EXPECT_EQ(valueOf(report, QStringLiteral("Last receipt")), text(sales[3].receiptNumber));
    double total = 0.0;
    double vat = 0.0;
    for (const Sale& sale : sales) {
        total += sale.total;
        vat += sale.vatAmount;
    }
    EXPECT_EQ(valueOf(report, QStringLiteral("TOTAL SALES")), money(total));
    EXPECT_EQ(valueOf(report, QStringLiteral("VAT")), money(vat));
    // With a discount of zero the next check would prove nothing about vouchers.
    ASSERT_GT(sales[2].discount, 0.0);
    EXPECT_EQ(valueOf(report, QStringLiteral("Voucher discounts (1)")), money(sales[2].discount));
    EXPECT_EQ(valueOf(report, QStringLiteral("Refunds (0)")), money(0));
    EXPECT_EQ(valueOf(report, QStringLiteral("Voids (0)")), money(0));

    const RollDocument::Table* methods = methodTable(report);
    ASSERT_NE(methods, nullptr);
    using Cells = std::vector<RollDocument::Value>;
    // The whole table is compared, so an extra method, a missing one or another order fails. The
    // two cash sales, the first and the fourth, share one row.
    EXPECT_EQ(methods->rows, (std::vector<Cells>{
                                 {text("cash"), text("2"), money(sales[0].total + sales[3].total)},
                                 {text("card"), text("1"), money(sales[1].total)},
                                 {text("transfer"), text("1"), money(sales[2].total)},
                             }));

    // Cash taken is what customers handed over, and the change is shown apart as a negative
    // amount. A 5000 note for a sale of 3850 would count as 5000 taken and -1150 change, leaving
    // 3850 in the drawer. Card and transfer sales do not enter the expected cash.
    const double cashTaken = sales[0].amountPaid + sales[3].amountPaid;
    const double change = sales[0].changeDue + sales[3].changeDue;
    EXPECT_EQ(valueOf(report, QStringLiteral("Cash taken")), money(cashTaken));
    EXPECT_EQ(valueOf(report, QStringLiteral("Change given")), money(-change));
    EXPECT_EQ(valueOf(report, QStringLiteral("Paid in")), money(10000));
    EXPECT_EQ(valueOf(report, QStringLiteral("Paid out")), money(-2000));
    EXPECT_EQ(valueOf(report, QStringLiteral("Safe drops")), money(-5000));
    EXPECT_EQ(valueOf(report, QStringLiteral("Drawer openings without a sale")),
              text(QStringLiteral("1")));
    EXPECT_EQ(valueOf(report, QStringLiteral("Opening float")), money(5000));
    // The cash sales' takings are their totals: the change was given back from the tender.
    EXPECT_EQ(valueOf(report, QStringLiteral("EXPECTED CASH")),
              money(5000 + sales[0].total + sales[3].total + 10000 - 2000 - 5000));
    // No one has counted the drawer in the middle of a shift, so the row must be absent, not zero.
    EXPECT_FALSE(valueOf(report, QStringLiteral("Counted cash")));

    EXPECT_EQ(valueOf(report, QStringLiteral("Sales waiting to be sent")),
              text(QStringLiteral("1")));
    EXPECT_TRUE(hasLine(report, sales[3].receiptNumber));

    // An X report takes no Z number and changes nothing but its own entry.
    const std::vector<JsonMap> entries = reportEntries();
    ASSERT_EQ(entries.size(), 1U);
    const JsonMap record = JsonMap::parse(entries[0].at("record_json").get<std::string>());
    EXPECT_EQ(record.at("report"), "x");
    EXPECT_FALSE(record.contains("z_number"));
    // The journal keeps the full document, and reading it back gives exactly what was printed.
    EXPECT_EQ(RollDocument::fromJson(record.at("document")), report);
}

TEST_F(ShiftReportsTest, ZReportsCarryTheCountTheReconciliationAndNumbersThatCountUp) {
    loadedState();
    scan(kMilkBarcode);
    pay(QStringLiteral("cash"), QStringLiteral("5000"));
    // The figures of the answer agree with one another: 5000 float and 3850 in sales make 8850
    // expected, and a count of 8800.5 is 49.5 short.
    Reconciliation answer;
    answer.expectedCash = QStringLiteral("8850");
    answer.closingCount = QStringLiteral("8800.5");
    answer.discrepancy = QStringLiteral("-49.5");
    answer.totalSales = QStringLiteral("3850");
    answer.transactionCount = QStringLiteral("1");

    syncWait(m_state->shiftReports().printZ({{QStringLiteral("shift_open_1")}, 8800.5, answer}));
    const RollDocument first = m_receiptPrinter.documents().back();
    EXPECT_EQ(first.jobName, "ZReport_1");
    EXPECT_TRUE(hasLine(first, QStringLiteral("Z REPORT 1")));
    EXPECT_EQ(valueOf(first, QStringLiteral("Sales")), RollDocument::Value(QStringLiteral("1")));
    EXPECT_EQ(valueOf(first, QStringLiteral("Counted cash")), RollDocument::Value(Money{8800.5}));
    // "Difference" is the count less the cash the till itself expects, worked out from its float
    // and its sale. "Discrepancy" further down is taken from the reconciliation answer, so the two
    // are checked separately.
    const double expected = 5000 + m_receipts[0].total;
    EXPECT_EQ(valueOf(first, QStringLiteral("Difference")),
              RollDocument::Value(Money{8800.5 - expected}));
    EXPECT_EQ(valueOf(first, QStringLiteral("Expected cash")), RollDocument::Value(Money{8850}));
    EXPECT_EQ(valueOf(first, QStringLiteral("Discrepancy")), RollDocument::Value(Money{-49.5}));
    EXPECT_EQ(valueOf(first, QStringLiteral("Transactions")),
              RollDocument::Value(QStringLiteral("1")));

    // Closed offline: no reconciliation, and the next number.
    syncWait(m_state->shiftReports().printZ({{QStringLiteral("shift_open_1")}, 0, std::nullopt}));
    const RollDocument second = m_receiptPrinter.documents().back();
    EXPECT_EQ(second.jobName, "ZReport_2");
    EXPECT_TRUE(hasLine(second, QStringLiteral("Closed offline: no reconciliation")));
    const std::vector<JsonMap> entries = reportEntries();
    ASSERT_EQ(entries.size(), 2U);
    // Entries come in journal order, so the second is the report closed offline. It takes its
    // number without the server.
    EXPECT_EQ(JsonMap::parse(entries[1].at("record_json").get<std::string>()).at("z_number"), 2);
}

TEST_F(ShiftReportsTest, APrinterThatFailsSaysSoAndTheReportIsJournaledAllTheSame) {
    loadedState();
    // The failure must end as a notice and not escape from printX(), and the notice carries the
    // printer's own message after the name of the report.
    m_receiptPrinter.setDocumentPrint([](RollDocument) { return outOfPaper(); });
    syncWait(m_state->shiftReports().printX());
    EXPECT_EQ(errorNotices(), QStringList{"X report not printed: Printer out of paper"});
    EXPECT_EQ(reportEntries().size(), 1U);
}

}  // namespace
