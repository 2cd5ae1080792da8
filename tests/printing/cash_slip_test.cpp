/*
 * Checks that the slip for a cash movement carries the same facts on the receipt roll and on the
 * PDF page. One RollDocument is built and sent down both paths: encoded as ESC/POS and read back
 * as lines, then printed through ReceiptService into a service that keeps the PDF. Both outputs
 * share that document, so a fact missing from just one of them points to that path.
 */
#include <QDateTime>

#include <gtest/gtest.h>

#include "capturing_print_service.h"
#include "escpos_readback.h"
#include "pdf_readback.h"
#include "printing/cash_slip_document.h"
#include "printing/escpos_document.h"
#include "printing/receipt_service.h"
#include "support/database_wait.h"

namespace {

const BusinessInfo kShop{QStringLiteral("biz_freshmart"), QStringLiteral("FreshMart Supermarket"),
                         QStringLiteral("12 Allen Avenue, Ikeja"), QStringLiteral("0803 555 0101"),
                         QStringLiteral("NGN")};

CashMovement paidOut() {
    CashMovement movement;
    movement.kind = CashMovement::Kind::PaidOut;
    movement.amount = 2000;
    movement.reason = QStringLiteral("Supplier payment");
    movement.staffName = QStringLiteral("Chidi Eze");
    // The text has no offset, so Qt reads it as local time. The slip's date line and its job name
    // both come from it: 14:05:12 on 1 May ends up as 20240501_140512.
    movement.madeAt = Timestamp::fromQDateTime(
        QDateTime::fromString(QStringLiteral("2024-05-01T14:05:12"), Qt::ISODate));
    return movement;
}

// The same slip on the ESC/POS roll and on the PDF page, as the README shows it.
TEST(CashSlip, SaysWhatHowMuchWhyWhoAndWhenOnBothPrinters) {
    const RollDocument slip = CashSlipDocument::of(kShop, paidOut(), QStringLiteral("Till 1"));
    EXPECT_EQ(slip.jobName, "Cash_paid_out_20240501_140512");

    const QStringList paper = EscPosReadback::lines(EscPosDocument::encode(slip));
    const QStringList expected = {
        "FreshMart Supermarket",
        "12 Allen Avenue, Ikeja",
        "Tel: 0803 555 0101",
        "",
        "PAID OUT",
        "------------------------------------------------",
        "Date: 2024-05-01 14:05:12",
        "Cashier: Chidi Eze",
        "Till: Till 1",
        "Reason: Supplier payment",
        "------------------------------------------------",
        "AMOUNT                                NGN2000.00",
        "",
        "",
        "Signature: ________________",
        "Powered by Ovanta Dorix",
    };
    ASSERT_GE(paper.size(), expected.size()) << paper.join('\n').toStdString();
    // Only as many lines as expected are compared; the roll may go on after them.
    EXPECT_EQ(paper.mid(0, expected.size()), expected) << paper.join('\n').toStdString();

    CapturingPrintService service;
    ReceiptService printer(service);
    syncWait(printer.printDocument(slip));
    const QStringList page = PdfReadback::lines(service.jobs().at(0).firstLayout);
    // The page shows the naira sign where the roll prints the code NGN. A line's left and right
    // parts are read back with one space between them.
    for (const char* line :
         {"PAID OUT", "Reason: Supplier payment", "AMOUNT ₦2000.00", "Cashier: Chidi Eze"}) {
        EXPECT_TRUE(page.contains(QString::fromUtf8(line))) << line << " not in\n"
                                                            << page.join('\n').toStdString();
    }
}

}  // namespace
