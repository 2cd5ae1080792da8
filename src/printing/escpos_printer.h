#pragma once

#include <QCoroTask>
#include <QString>

#include "models/business_info.h"
#include "models/sale.h"
#include "printing/cash_drawer.h"
#include "printing/receipt_printer.h"

// An ESC/POS receipt printer behind a raw CUPS queue, with the cash drawer wired to its drawer
// port: receipts and drawer pulses go to the queue as raw jobs, without a dialog.
class EscPosPrinter : public ReceiptPrinter, private CashDrawer {
public:
    explicit EscPosPrinter(QString queue);

    // Fails with a Failure that says why the queue did not take the receipt.
    QCoro::Task<> printSale(BusinessInfo business, Sale sale) override;
    CashDrawer* cashDrawer() override { return this; }

private:
    // The drawer pulse, as a job of its own.
    QCoro::Task<> open() override;

    QString m_queue;
};
