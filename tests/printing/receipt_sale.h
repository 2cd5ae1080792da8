#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include "models/business_info.h"
#include "models/sale.h"

class ReceiptPrinter;

// A recorded sale of Mama Put Foods as the sale screen hands it to the receipt.
struct ReceiptSale : Sale {
    BusinessInfo business{QStringLiteral("biz-1"), QStringLiteral("Mama Put Foods"),
                          QStringLiteral("12 Market Road, Lagos"), QStringLiteral("0800 123 4567"),
                          QStringLiteral("NGN")};

    ReceiptSale();

    // A sale of `count` lines of one product each.
    static ReceiptSale withItems(int count);
};

// A sale whose amounts are as wide as a shop's receipts get: a seven-digit line total, and a
// product name too long for its column.
struct WideSale : ReceiptSale {
    static inline const QString kLongName = QStringLiteral("Long grain parboiled rice 50 kg bag");

    explicit WideSale(const char* currency);
};

// A line of the named product.
CartItem receiptLine(const QString& id, const QString& name, std::int64_t quantity,
                     double unitPrice, double discount = 0.0);

// The printer's printSale with the sale and its business.
QCoro::Task<> printSale(ReceiptPrinter& printer, const ReceiptSale& sale);

// Prints the sale through a receipt service of its own over a capturing print service; the PDF
// bytes of its one job.
QByteArray printedReceipt(const ReceiptSale& sale);
