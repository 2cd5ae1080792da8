#include "receipt_sale.h"

#include <stdexcept>

#include "capturing_print_service.h"
#include "services/receipt_service.h"
#include "support/database_wait.h"

ReceiptSale ReceiptSale::withItems(int count) {
    ReceiptSale sale;
    sale.items.clear();
    for (int index = 0; index < count; ++index) {
        sale.items.push_back({{"product_id", "p" + std::to_string(index)},
                              {"product_name", "Product " + std::to_string(index)},
                              {"quantity", 1 + index % 3},
                              {"unit_price", 100.0 + index}});
    }
    return sale;
}

QCoro::Task<> printSale(const ReceiptSale& sale) {
    return ReceiptService::printReceipt(
        sale.business, sale.cashierName, sale.items, sale.paymentMethod, sale.receiptNumber,
        sale.tillName, sale.amountPaid, sale.changeDue, sale.discount, sale.subtotal, sale.total,
        sale.vatAmount, sale.vatRate, sale.voucherCode);
}

QByteArray printedReceipt(const ReceiptSale& sale) {
    CapturingPrintService service;
    ReceiptService::setPrintService(&service);
    try {
        syncWait(printSale(sale));
    } catch (...) {
        ReceiptService::setPrintService(nullptr);
        throw;
    }
    ReceiptService::setPrintService(nullptr);
    if (service.jobs().size() != 1) {
        throw std::runtime_error("expected exactly one print job");
    }
    return service.jobs().front().firstLayout;
}
