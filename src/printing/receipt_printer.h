#pragma once

#include <QCoroTask>
#include <QString>

#include "models/business_info.h"
#include "models/printed_receipt.h"
#include "models/sale.h"
#include "printing/roll_document.h"

class CashDrawer;

// Where the till's receipts go: as a PDF through the print dialog (ReceiptService) or raw to an
// ESC/POS printer (EscPosPrinter). The composition root builds the one the configuration names
// and hands it to the sale screen and the settings page.
class ReceiptPrinter {
public:
    virtual ~ReceiptPrinter() = default;

    // The receipt of a recorded sale, dated as it says, as the job jobName(receipt.sale).
    // Completes when the printer is done with it (printed, or cancelled in a dialog); fails with
    // a Failure that says why it was not printed.
    virtual QCoro::Task<> print(PrintedReceipt receipt) = 0;
    // A slip, a report or the copy of another till's sale, as the job its document names;
    // completes and fails as print() does.
    virtual QCoro::Task<> printDocument(RollDocument document) = 0;

    // The cash drawer wired to this printer's drawer port; null where there is none.
    virtual CashDrawer* cashDrawer() { return nullptr; }

    // The receipt of the sale of the business, dated now.
    QCoro::Task<> printSale(BusinessInfo business, Sale sale);

    // Every path names a receipt's job the same way, so a job can be traced to its sale.
    static QString jobName(const Sale& sale) {
        return QStringLiteral("Receipt_") + sale.receiptNumber;
    }
    // What a reprint says under the header, on paper and in the PDF.
    static QString copyMark();
};
