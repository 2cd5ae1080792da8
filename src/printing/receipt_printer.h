#pragma once

#include <QCoroTask>
#include <QString>

#include "models/business_info.h"
#include "models/refund.h"
#include "models/sale.h"

class CashDrawer;

// Where the till's receipts go: as a PDF through the print dialog (ReceiptService) or raw to an
// ESC/POS printer (EscPosPrinter). The composition root builds the one the configuration names
// and hands it to the sale screen and the settings page.
class ReceiptPrinter {
public:
    virtual ~ReceiptPrinter() = default;

    // The receipt of a recorded sale of the business, dated at printing, as the job
    // jobName(sale). Completes when the printer is done with it (printed, or cancelled in a
    // dialog); fails with a Failure that says why it was not printed.
    virtual QCoro::Task<> printSale(BusinessInfo business, Sale sale) = 0;

    // The refund slip of a return, headed "REFUND", as the job refundJobName(refund); fails as
    // printSale does.
    virtual QCoro::Task<> printRefund(BusinessInfo business, Refund refund) = 0;

    // The cash drawer wired to this printer's drawer port; null where there is none.
    virtual CashDrawer* cashDrawer() { return nullptr; }

    // Every path names a receipt's job the same way, so a job can be traced to its sale.
    static QString jobName(const Sale& sale) {
        return QStringLiteral("Receipt_") + sale.receiptNumber;
    }
    static QString refundJobName(const Refund& refund) {
        return QStringLiteral("Refund_") + refund.refundNumber;
    }
};
