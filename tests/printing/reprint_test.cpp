/*
 * Checks that a receipt can be printed again as a copy, for a sale paid on this till and for one
 * made on another till. A local sale reaches the fake printer as a PrintedReceipt, while another
 * till's sale arrives as a RollDocument. The helpers then lay out either kind as PDF, and as
 * ESC/POS, so that the text and bytes can be compared. Tests call loadedState before paySale,
 * which works on the loaded state, and move the mock clock to tell the first print from the copy.
 */
#include <QDateTime>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "capturing_print_service.h"
#include "escpos_readback.h"
#include "pdf_readback.h"
#include "platform/preference_keys.h"
#include "printing/escpos_document.h"
#include "printing/escpos_receipt.h"
#include "printing/receipt_service.h"
#include "sale/pos_sale_state_fixture.h"
#include "support/demo_sale.h"
#include "support/mock_clock.h"

namespace {

using ::testing::ElementsAreArray;

// Reprints through the sale state over the sandbox; the receipts it hands the printer are
// laid out by both printers' own code, as the till prints them.
class ReprintTest : public PosSaleStateFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, so that the business written here is the one in place
        // when a test loads the state.
        PosSaleStateFixture::SetUp();
        // A header of three lines: "COPY" goes under the last of them.
        m_preferences.setString(
            PreferenceKeys::business,
            R"({"id":"biz_freshmart","business_name":"FreshMart Supermarket",)"
            R"("business_address":"12 Allen Avenue, Ikeja","phone_number":"0803 555 0101",)"
            R"("currency":"NGN"})");
        m_clock = &MockClock::install(QDateTime(QDate(2024, 5, 1), QTime(9, 30, 0)));
    }

    // Pays for two products in cash and leaves the receipt in m_receipts[0], without printing it.
    // The payment method and the amount must be set before the payment is processed. A failed
    // assertion returns from this helper alone, not from the test that called it.
    void paySale() {
        scan(kMilkBarcode);
        scan(kBigMilkBarcode);
        m_state->setPaymentMethod(QStringLiteral("cash"));
        m_state->setAmountPaidText(QStringLiteral("15000"));
        syncWait(m_state->_processPayment());
        ASSERT_EQ(m_receipts.size(), 1U);
    }

    // Each call has a print service of its own, so job 0 is the one just printed. The bytes are
    // returned by value and outlive that service.
    static QByteArray pdfOf(const PrintedReceipt& receipt) {
        CapturingPrintService service;
        ReceiptService printer(service);
        syncWait(printer.print(receipt));
        return service.jobs().at(0).firstLayout;
    }
    // The same for a ready-made document, which goes through printDocument instead of print.
    static QByteArray pdfOf(const RollDocument& document) {
        CapturingPrintService service;
        ReceiptService printer(service);
        syncWait(printer.printDocument(document));
        return service.jobs().at(0).firstLayout;
    }
    // Takes the time and the copy mark from the receipt itself, so a reprint is encoded with
    // whatever time it was handed to the printer with.
    static QByteArray escPosOf(const PrintedReceipt& receipt) {
        return EscPosReceipt::encode(receipt.business, receipt.sale,
                                     receipt.printedAt.toQDateTime(), receipt.isCopy);
    }

    // Filters by kind after reading the whole journal. The rows hold just the four columns named
    // in the query, so a test that needs another must add it there. The query sets no order, so
    // check the count before relying on an index.
    std::vector<JsonMap> journal(const char* kind) {
        std::vector<JsonMap> entries;
        for (const JsonMap& row :
             rows("SELECT kind, receipt_number, staff_name, till_id FROM journal")) {
            if (row.at("kind") == kind) {
                entries.push_back(row);
            }
        }
        return entries;
    }

    // The clock installed in SetUp, kept so that tests can move the time forward.
    MockClock* m_clock = nullptr;
};

TEST_F(ReprintTest, ALocalSaleIsPrintedAgainExactlyAsFirstPrintedButForCopy) {
    PosSaleState& state = loadedState();
    paySale();
    // The first print is asked for explicitly, since paying does not print in these tests.
    syncWait(state.printReceipt(m_receipts[0]));
    // Later, another cashier at the till: the copy still says what the first print said.
    m_clock->advanceSecs(3 * 3600);
    // The time is now 12:30:00. The new cashier takes effect when _loadData reads the preferences
    // again, so that call must come before the reprint.
    m_preferences.setString(PreferenceKeys::staff,
                            R"({"id":"staff_amaka","full_name":"Amaka Obi","role":"manager"})");
    syncWait(state._loadData());
    syncWait(state.reprints().reprintLast());

    const std::vector<PrintedReceipt>& printed = m_receiptPrinter.receipts();
    ASSERT_EQ(printed.size(), 2U);
    EXPECT_FALSE(printed[0].isCopy);
    EXPECT_TRUE(printed[1].isCopy);

    QStringList firstText = PdfReadback::lines(pdfOf(printed[0]));
    const QStringList copyText = PdfReadback::lines(pdfOf(printed[1]));
    ASSERT_GE(firstText.size(), 3);
    EXPECT_EQ(firstText[2], QStringLiteral("Tel: 0803 555 0101"));
    EXPECT_TRUE(firstText.contains(QStringLiteral("Cashier: Chidi Eze")));
    EXPECT_TRUE(firstText.contains(QStringLiteral("Date: 2024-05-01 09:30:00")));
    // The three header lines are at indexes 0 to 2, with the telephone last as checked above, so
    // "COPY" belongs at index 3. Comparing the whole list then also proves that the copy keeps the
    // first cashier and the 09:30:00 date.
    firstText.insert(3, QStringLiteral("COPY"));
    EXPECT_EQ(copyText, firstText);

    // On paper: the same bytes, with the bold "COPY" line under the centred header.
    QByteArray firstBytes = escPosOf(printed[0]);
    const QByteArray copyBytes = escPosOf(printed[1]);
    const QByteArray telephone = QByteArrayLiteral("Tel: 0803 555 0101\n");
    // If the telephone line is missing, indexOf gives -1 and the sum is 18, one less than the
    // line's 19 bytes, so the assertion below stops the test before anything is inserted at a
    // wrong place.
    const qsizetype afterHeader = firstBytes.indexOf(telephone) + telephone.size();
    ASSERT_GT(afterHeader, telephone.size());
    // The literal is split because a hex escape takes in every hex digit that follows it, and both
    // "E" and the "C" of "COPY" are hex digits. QByteArrayLiteral takes its length from the array,
    // so the closing zero byte, which turns bold off, is kept.
    firstBytes.insert(afterHeader, QByteArrayLiteral("\x1B"
                                                     "E\x01"
                                                     "COPY\n\x1B"
                                                     "E\x00"));
    EXPECT_EQ(copyBytes, firstBytes);

    ASSERT_EQ(journal("receipt").size(), 1U);
    ASSERT_EQ(journal("reprint").size(), 1U);
    EXPECT_EQ(journal("reprint")[0].at("receipt_number"),
              m_receipts[0].receiptNumber.toStdString());
    // The journal names the cashier who made the copy, while the copy itself still names the one
    // who made the sale.
    EXPECT_EQ(journal("reprint")[0].at("staff_name"), "Amaka Obi");
    EXPECT_EQ(m_notices.back(),
              std::make_pair(QStringLiteral("Copy of receipt ") + m_receipts[0].receiptNumber +
                                 QStringLiteral(" printed"),
                             false));
}

TEST_F(ReprintTest, ASaleNeverPrintedIsPrintedAsACopyDatedNow) {
    PosSaleState& state = loadedState();
    paySale();
    // With the cart emptied, the copy cannot be drawn from what is still on the screen.
    state._clearCart();
    m_clock->advanceSecs(60);
    syncWait(state.reprints().reprintLast());

    ASSERT_EQ(m_receiptPrinter.receipts().size(), 1U);
    const PrintedReceipt& copy = m_receiptPrinter.receipts()[0];
    EXPECT_TRUE(copy.isCopy);
    EXPECT_EQ(copy.sale.receiptNumber, m_receipts[0].receiptNumber);
    // There is no first print whose time could be repeated, so the copy carries the present time,
    // 09:31:00, and not that of the payment a minute earlier.
    EXPECT_EQ(copy.printedAt, Clock::now());
    EXPECT_EQ(copy.business.businessAddress, QStringLiteral("12 Allen Avenue, Ikeja"));
}

TEST_F(ReprintTest, WithoutASaleOnThisTillNothingPrintsAndTheCashierIsTold) {
    PosSaleState& state = loadedState();
    syncWait(state.reprints().reprintLast());
    EXPECT_TRUE(m_receiptPrinter.receipts().empty());
    EXPECT_EQ(errorNotices(), QStringList{QStringLiteral("No sale of this till to reprint")});
}

TEST_F(ReprintTest, AnotherTillsSaleIsPrintedFromTheBackOfficesDetail) {
    Sale express = saleOf({CartItem{DemoSale::milk(), 2, 0.0}});
    express.tillId = QStringLiteral("till_2");
    express.tillName = QStringLiteral("Express Till");
    // The sale is checked out directly under till_2, so this till's state never took a payment for
    // it and knows it through the sales history.
    syncWait(m_pos.checkout(express));
    PosSaleState& state = loadedState();
    const std::vector<SalesHistoryRecord> history = syncWait(m_pos.salesHistory(kBusiness));
    ASSERT_EQ(history.size(), 1U);
    syncWait(state.reprints().reprint(history[0]));

    // The copy arrives among the documents and not the receipts, which is why it is encoded with
    // EscPosDocument below.
    ASSERT_EQ(m_receiptPrinter.documents().size(), 1U);
    const RollDocument& copy = m_receiptPrinter.documents()[0];
    EXPECT_EQ(copy.jobName, QStringLiteral("Receipt_") + history[0].receiptNumber);
    const QStringList paper = EscPosReadback::lines(EscPosDocument::encode(copy));
    const QStringList expected = {
        "FreshMart Supermarket",
        "12 Allen Avenue, Ikeja",
        "Tel: 0803 555 0101",
        "COPY",
        "",
        "------------------------------------------------",
        "Receipt: " + history[0].receiptNumber,
    };
    ASSERT_GE(paper.size(), expected.size());
    EXPECT_EQ(paper.mid(0, expected.size()), expected);
    EXPECT_TRUE(paper.contains("Till: Express Till"));
    // The back office's own lines: 2 of milk powder at 3850, VAT on top for the total.
    EXPECT_TRUE(paper.contains("Full Cream Milk Powder 400g         2 NGN7700.00"))
        << paper.join('\n').toStdString();
    EXPECT_TRUE(paper.contains("TOTAL                                 NGN8277.50"))
        << paper.join('\n').toStdString();
    const QStringList page = PdfReadback::lines(pdfOf(copy));
    for (const char* line : {"COPY", "Item Qty Total", "Full Cream Milk 2 ₦7700.00", "Powder 400g",
                             "TOTAL ₦8277.50"}) {
        EXPECT_TRUE(page.contains(QString::fromUtf8(line))) << line << " not in\n"
                                                            << page.join('\n').toStdString();
    }
    ASSERT_EQ(journal("reprint").size(), 1U);
    // The journal records the till that made the copy, not till_2, which made the sale.
    EXPECT_EQ(journal("reprint")[0].at("till_id"), "till_1");
}

}  // namespace
