#include "printing/receipt_printer.h"

#include <QCoreApplication>
#include <utility>

#include "platform/clock.h"

QCoro::Task<> ReceiptPrinter::printSale(BusinessInfo business, Sale sale) {
    // Named before the await: GCC 12 mishandles temporaries in a co_await.
    QCoro::Task<> job = print({std::move(business), std::move(sale), Clock::now(), false});
    co_await std::move(job);
}

QString ReceiptPrinter::copyMark() {
    return QCoreApplication::translate("Receipt", "COPY");
}
