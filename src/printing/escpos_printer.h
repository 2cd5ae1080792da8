#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>

#include "models/business_info.h"
#include "models/sale.h"
#include "printing/cash_drawer.h"
#include "printing/receipt_printer.h"

// An ESC/POS receipt printer behind a raw CUPS queue, with the cash drawer wired to its drawer
// port: receipts and drawer pulses go to the queue as raw jobs, without a dialog.
class EscPosPrinter : public ReceiptPrinter, private CashDrawer {
public:
    // Each receipt and each drawer pulse reaches the queue within the limit, or fails.
    EscPosPrinter(QString queue, std::chrono::milliseconds limit);

    // Fails with a Failure that says why the queue did not take the receipt.
    QCoro::Task<> print(PrintedReceipt receipt) override;
    QCoro::Task<> printDocument(RollDocument document) override;
    CashDrawer* cashDrawer() override { return this; }

private:
    // The drawer pulse, as a job of its own.
    QCoro::Task<> open() override;

    QString m_queue;
    std::chrono::milliseconds m_limit;
};
