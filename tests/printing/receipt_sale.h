#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <optional>
#include <vector>

#include "models/business_info.h"
#include "utils/json_map.h"

// The values of one completed sale, as the sale screen hands them to the receipt.
struct ReceiptSale {
    BusinessInfo business{QStringLiteral("biz-1"), QStringLiteral("Mama Put Foods"),
                          QStringLiteral("12 Market Road, Lagos"), QStringLiteral("0800 123 4567"),
                          QStringLiteral("NGN")};
    std::optional<QString> cashierName = QStringLiteral("Ada Obi");
    std::vector<JsonMap> items = {
        {{"product_id", "p1"},
         {"product_name", "Rice 5kg"},
         {"quantity", 2},
         {"unit_price", 1500.0},
         {"discount", 50.0}},
        {{"product_id", "p2"}, {"product_name", "Milk"}, {"quantity", 3}, {"unit_price", 99.99}},
    };
    QString paymentMethod = QStringLiteral("cash");
    QString receiptNumber = QStringLiteral("R-1001");
    std::optional<QString> tillName = QStringLiteral("Till 2");
    double amountPaid = 4000.0;
    double changeDue = 875.03;
    double discount = 200.0;
    double subtotal = 3249.97;
    double total = 3124.97;
    double vatAmount = 75.0;
    double vatRate = 7.5;
    std::optional<QString> voucherCode = QStringLiteral("SAVE200");

    // A sale of `count` lines of one product each.
    static ReceiptSale withItems(int count);
};

// ReceiptService::printReceipt with the sale's values, to whatever print service is set.
QCoro::Task<> printSale(const ReceiptSale& sale);

// Prints the sale through a capturing print service; the PDF bytes of its one job.
QByteArray printedReceipt(const ReceiptSale& sale);
