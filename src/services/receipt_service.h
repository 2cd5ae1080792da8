#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>
#include <vector>

#include "models/business_info.h"
#include "utils/json_map.h"

class PrintService;

// The 80 mm roll receipt of one completed sale, printed through the print service. Holds no
// per-sale state: only the receipt font, loaded once per process.
class ReceiptService {
public:
    ReceiptService() = delete;

    // The print service every receipt goes to; set once at start-up, and by tests.
    static void setPrintService(PrintService* service);

    // Builds the receipt and submits it as the job "Receipt_" + receiptNumber. Completes when
    // the print service is done with the job (printed or cancelled).
    static QCoro::Task<> printReceipt(BusinessInfo business, std::optional<QString> cashierName,
                                      std::vector<JsonMap> items, QString paymentMethod,
                                      QString receiptNumber, std::optional<QString> tillName,
                                      double amountPaid, double changeDue, double discount,
                                      double subtotal, double total, double vatAmount,
                                      double vatRate, std::optional<QString> voucherCode);
};
