/*
 * Builds the sample sales for receipt tests and prints them to PDF bytes. The sums are written out
 * by hand rather than worked out from the items, so changing an item means changing them too.
 * printedReceipt runs the whole path: a capturing print service, a receipt service over it, and a
 * wait for the print task to end.
 */
#include "receipt_sale.h"

#include <stdexcept>

#include "capturing_print_service.h"
#include "printing/receipt_service.h"
#include "support/database_wait.h"

ReceiptSale::ReceiptSale() {
    // The sums fit the lines: 2 x 1500 - 50 + 3 x 99.99 = 3249.97, then less 200 and plus 75 VAT
    // gives 3124.97, and 4000 paid leaves 875.03.
    cashierName = QStringLiteral("Ada Obi");
    items = {receiptLine(QStringLiteral("p1"), QStringLiteral("Rice 5kg"), 2, 1500.0, 50.0),
             receiptLine(QStringLiteral("p2"), QStringLiteral("Milk"), 3, 99.99)};
    paymentMethod = QStringLiteral("cash");
    receiptNumber = QStringLiteral("R-1001");
    tillName = QStringLiteral("Till 2");
    amountPaid = 4000.0;
    changeDue = 875.03;
    discount = 200.0;
    subtotal = 3249.97;
    total = 3124.97;
    vatAmount = 75.0;
    vatRate = 7.5;
    voucherCode = QStringLiteral("SAVE200");
}

// Replaces just the items; the sums stay those of the default sale. Quantities run 1, 2, 3 and
// start again, so index 4 is "Product 4", 2 at 104. A count of zero gives a sale without items.
ReceiptSale ReceiptSale::withItems(int count) {
    ReceiptSale sale;
    sale.items.clear();
    for (int index = 0; index < count; ++index) {
        sale.items.push_back(receiptLine(QStringLiteral("p") + QString::number(index),
                                         QStringLiteral("Product ") + QString::number(index),
                                         1 + index % 3, 100.0 + index));
    }
    return sale;
}

// The base constructor has already filled in the default sale, so whatever is not set here, such
// as the VAT rate of 7.5, is kept. The sums fit: 1000 + 10000 + 1000000 = 1011000, plus 7.5% VAT
// of 75825 gives 1086825.
WideSale::WideSale(const char* currency) {
    business.currency = QString::fromLatin1(currency);
    items = {receiptLine(QStringLiteral("p1"), kLongName, 1, 1000.0),
             receiptLine(QStringLiteral("p2"), QStringLiteral("Sugar"), 10, 1000.0),
             receiptLine(QStringLiteral("p3"), QStringLiteral("Cement"), 100, 10000.0)};
    subtotal = 1011000.0;
    discount = 0.0;
    vatAmount = 75825.0;
    total = 1086825.0;
    amountPaid = 1100000.0;
    changeDue = 13175.0;
}

CartItem receiptLine(const QString& id, const QString& name, std::int64_t quantity,
                     double unitPrice, double discount) {
    CartItem line;
    line.product.id = id;
    line.product.name = name;
    line.product.sellingPrice = unitPrice;
    line.quantity = quantity;
    line.discount = discount;
    return line;
}

QCoro::Task<> printSale(ReceiptPrinter& printer, const ReceiptSale& sale) {
    return printer.printSale(sale.business, sale);
}

QByteArray printedReceipt(const ReceiptSale& sale) {
    CapturingPrintService service;
    ReceiptService receipts(service);
    syncWait(printSale(receipts, sale));
    // Throws because GoogleTest's fatal assertions cannot be used in a function that returns a
    // value. The check also keeps front() from being called on an empty list.
    if (service.jobs().size() != 1) {
        throw std::runtime_error("expected exactly one print job");
    }
    return service.jobs().front().firstLayout;
}
