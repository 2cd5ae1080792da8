/*
 * Checks that a closed shift's Z report reads the same on the ESC/POS roll and on the PDF page.
 * closedShift supplies the figures, ShiftReportDocument turns them and the shop into one
 * RollDocument, and both printers lay out that same document. The roll is compared by exact padded
 * lines, the page by words joined with single spaces.
 */
#include "printing/shift_report_document.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include "capturing_print_service.h"
#include "escpos_readback.h"
#include "pdf_readback.h"
#include "printing/escpos_document.h"
#include "printing/receipt_service.h"
#include "support/database_wait.h"

namespace {

const BusinessInfo kShop{QStringLiteral("biz_freshmart"), QStringLiteral("FreshMart Supermarket"),
                         QStringLiteral("12 Allen Avenue, Ikeja"), QStringLiteral("0803 555 0101"),
                         QStringLiteral("NGN")};

// Takes ISO text without a zone, which Qt reads as local time.
Timestamp at(const char* time) {
    return Timestamp::fromQDateTime(QDateTime::fromString(QString::fromLatin1(time), Qt::ISODate));
}

// The figures are set by hand and depend on each other. The methods add up to 4 sales and 11550 +
// 7900 + 3650 = 23100, and the cash part is 15000 tendered less 3450 change. The drawer should
// hold 5000 + 11550 - 2000 = 14550, so a count of 14500 is 50 short. Change one figure and the
// others, with the expected lines in the test, must follow.
ShiftReport closedShift() {
    ShiftReport report;
    report.kind = ShiftReport::Kind::Z;
    report.zNumber = 12;
    report.tillName = QStringLiteral("Till 1");
    report.cashierName = QStringLiteral("Chidi Eze");
    report.openedAt = at("2024-05-01T08:00:00");
    report.madeAt = at("2024-05-01T16:30:00");
    report.firstReceipt = QStringLiteral("RCP-000101");
    report.lastReceipt = QStringLiteral("OFF-1-000003");
    report.saleCount = 4;
    report.salesTotal = 23100;
    report.byMethod = {{QStringLiteral("cash"), 2, 11550},
                       {QStringLiteral("card"), 1, 7900},
                       {QStringLiteral("transfer"), 1, 3650}};
    report.vouchers = {1, 500};
    report.vat = 1611.63;
    report.cashTendered = 15000;
    report.changeGiven = 3450;
    CashMovement paidOut;
    paidOut.kind = CashMovement::Kind::PaidOut;
    paidOut.amount = 2000;
    paidOut.reason = QStringLiteral("Supplier payment");
    paidOut.madeAt = at("2024-05-01T11:05:00");
    report.movements = {paidOut};
    report.drawerOpeningsWithoutSale = 1;
    report.openingFloat = 5000;
    report.unsentReceipts = {QStringLiteral("OFF-1-000003")};
    report.countedCash = 14500;
    // The amounts here are text, not numbers. The first three repeat the expected cash, the count
    // and the shortage; 19450 and 3 are the shift's 23100 and 4 less the one sale of 3650.
    report.reconciliation =
        Reconciliation{QStringLiteral("14550"), QStringLiteral("14500"), QStringLiteral("-50"),
                       QStringLiteral("19450"), QStringLiteral("3")};
    return report;
}

// The same report on the ESC/POS roll and on the PDF page; the README shows this one.
TEST(ShiftReportDocument, AZReportReadsTheSameOnBothPrinters) {
    const RollDocument document = ShiftReportDocument::of(kShop, closedShift());
    EXPECT_EQ(document.jobName, "ZReport_12");
    const QStringList paper = EscPosReadback::lines(EscPosDocument::encode(document));
    // Spaces count in these lines: "Report", 40 spaces and "12" fill the 48 characters. A paid-out
    // line also carries the time of the movement, 11:05, before its amount. The order of the lines
    // is not checked.
    for (const char* line : {
             "Z REPORT 12",
             "Report                                        12",
             "Opened                          2024-05-01 08:00",
             "Closed                          2024-05-01 16:30",
             "TOTAL SALES                          NGN23100.00",
             "Voucher discounts (1)                  NGN500.00",
             "Paid out: Supplier payment      11:05 NGN2000.00",
             "EXPECTED CASH                        NGN14550.00",
             "Difference                             NGN-50.00",
             "Discrepancy                            NGN-50.00",
             "Sales waiting to be sent                       1",
             "OFF-1-000003",
         }) {
        EXPECT_TRUE(paper.contains(QString::fromUtf8(line))) << line << " not in\n"
                                                             << paper.join('\n').toStdString();
    }
    // Covers the lines not listed above as well: a longer one would not fit the 48-character
    // width.
    for (const QString& line : paper) {
        EXPECT_LE(line.size(), 48) << line.toStdString();
    }

    // The same document object is printed again here, so a difference between roll and page can
    // only come from the printers' own layout.
    CapturingPrintService service;
    ReceiptService printer(service);
    syncWait(printer.printDocument(document));
    const QStringList page = PdfReadback::lines(service.jobs().at(0).firstLayout);
    for (const char* line : {"Z REPORT 12", "TOTAL SALES ₦23100.00", "EXPECTED CASH ₦14550.00",
                             "Counted cash ₦14500.00", "Closed offline: no reconciliation"}) {
        // The last entry must be absent, because this shift has a reconciliation; the others must
        // be present. The text is written twice and has to stay the same in both places, or the
        // entry would be expected on the page.
        const bool expected = QString::fromUtf8(line) != "Closed offline: no reconciliation";
        EXPECT_EQ(page.contains(QString::fromUtf8(line)), expected)
            << line << " in\n"
            << page.join('\n').toStdString();
    }
}

}  // namespace
