#pragma once

#include <QCoroTask>
#include <QString>

#include "models/business_info.h"
#include "models/sale.h"

// An ESC/POS receipt printer behind a raw CUPS queue, with the cash drawer wired to its drawer
// port: receipts and drawer pulses go to the queue as raw jobs, without a dialog.
class EscPosPrinter {
public:
    explicit EscPosPrinter(QString queue);

    // The receipt of the sale, dated now, as the job "Receipt_" + its receipt number. Fails with
    // a Failure that says why the queue did not take it.
    QCoro::Task<> printSale(BusinessInfo business, Sale sale);
    // The drawer pulse, as a job of its own.
    QCoro::Task<> openDrawer();

private:
    QString m_queue;
};
