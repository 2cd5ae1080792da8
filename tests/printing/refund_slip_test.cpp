// The refund slip of a return, as the PDF and the ESC/POS printer print it.
#include <QDateTime>

#include <gtest/gtest.h>

#include "capturing_print_service.h"
#include "escpos_readback.h"
#include "pdf_readback.h"
#include "printing/escpos_receipt.h"
#include "printing/receipt_service.h"
#include "receipt_sale.h"
#include "support/database_wait.h"
#include "support/mock_clock.h"

namespace {

// Two of the three tins and the milk of a sale with a voucher: what each pays back is its
// share of what the customer paid, not its price.
Refund partReturn() {
    Refund refund;
    refund.refundNumber = QStringLiteral("RFD-000007");
    refund.originalReceiptNumber = QStringLiteral("RCP-000042");
    refund.staffName = QStringLiteral("Ada Obi");
    refund.tillName = QStringLiteral("Till 2");
    refund.method = QStringLiteral("cash");
    refund.reason = QStringLiteral("Dented tins");
    // Both lines pay back the same share, 0.9675, of their price after the line discount: 2 x 650
    // = 1300 gives 1257.75, and 3850 - 50 = 3800 gives 3676.50. Together they make the total of
    // 4934.25, which is set by hand and must follow any change to the lines.
    refund.lines = {RefundLine{"p4", "Tomato Paste 70g", 2, 650.0, 0.0, 1257.75},
                    RefundLine{"p1", "Milk", 1, 3850.0, 50.0, 3676.5}};
    refund.total = 4934.25;
    return refund;
}

class RefundSlipTest : public ::testing::Test {
protected:
    // The PDF slip is given no time by the test, so the date it prints comes from this clock.
    void SetUp() override { MockClock::install(QDateTime(QDate(2024, 5, 1), QTime(9, 30, 0))); }
    void TearDown() override { MockClock::uninstall(); }

    // The tests take just the business from this sale, for the slip's header; the refund itself
    // comes from partReturn.
    const ReceiptSale m_sale;
};

TEST_F(RefundSlipTest, PdfSlipIsHeadedRefundAndNamesTheSaleLinesTotalAndMethod) {
    CapturingPrintService service;
    ReceiptService receipts(service);

    syncWait(receipts.printRefund(m_sale.business, partReturn()));

    ASSERT_EQ(service.jobs().size(), 1U);
    EXPECT_EQ(service.jobs()[0].name, "Refund_RFD-000007");
    // The list is compared as a whole, so an added, missing or moved line fails the test. "70g"
    // stands on its own line because the product name wraps in its narrow column, while quantity,
    // price and amount stay on the first line.
    const QStringList expected = {
        "Mama Put Foods",
        "12 Market Road, Lagos",
        "Tel: 0800 123 4567",
        "REFUND",
        "Refund: RFD-000007",
        "Original receipt: RCP-000042",
        "Date: 2024-05-01 09:30:00",
        "Cashier: Ada Obi",
        "Till: Till 2",
        "Item Qty Price Back",
        "Tomato Paste 2 ₦650.0 ₦1257.75",
        "70g",
        "Milk 1 ₦3850.0 ₦3676.50",
        "TOTAL PAID BACK ₦4934.25",
        "Paid back by Cash",
        "Reason: Dented tins",
        "Powered by Ovanta Dorix",
    };
    EXPECT_EQ(PdfReadback::lines(service.jobs()[0].firstLayout), expected);
}

TEST_F(RefundSlipTest, EscPosSlipPrintsTheSameBetweenInitialiseAndCut) {
    Refund card = partReturn();
    // Paying back by card instead of cash shows that the method line follows the refund.
    card.method = QStringLiteral("card");

    // Unlike the PDF path, the encoder is handed the print time as an argument.
    const QStringList lines = EscPosReadback::lines(EscPosReceipt::encodeRefund(
        m_sale.business, card, QDateTime(QDate(2024, 5, 1), QTime(9, 30, 0))));

    // The roll reads back an empty line between the shop's header and "REFUND", which the PDF
    // lines do not have.
    const QStringList expected = {"Mama Put Foods", "12 Market Road, Lagos", "Tel: 0800 123 4567",
                                  "", "REFUND"};
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines.mid(0, 5), expected);
    // These lines need only be present; their order is not checked.
    for (const char* line : {"Refund: RFD-000007", "Original receipt: RCP-000042",
                             "Cashier: Ada Obi", "Till: Till 2", "Reason: Dented tins"}) {
        EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line;
    }
    // Label and amount are pushed to the two edges of a 48-character line: 15 characters, 23
    // spaces and 10 characters. The roll shows the currency code where the PDF shows the naira
    // sign, so the padding depends on the code's length too.
    EXPECT_TRUE(lines.contains("TOTAL PAID BACK                       NGN4934.25"))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("Paid back by                                Card"))
        << lines.join('\n').toStdString();
    for (const QString& line : lines) {
        EXPECT_LE(line.size(), 48) << line.toStdString();
    }
    // The slip is encoded again and read as tokens, because the printer commands at its start and
    // end are checked here and not its text.
    const QStringList tokens = EscPosReadback::tokens(EscPosReceipt::encodeRefund(
        m_sale.business, card, QDateTime(QDate(2024, 5, 1), QTime(9, 30, 0))));
    EXPECT_EQ(tokens.front(), "<init>");
    EXPECT_EQ(tokens.back(), "<cut>");
}

}  // namespace
