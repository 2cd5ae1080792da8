#pragma once

#include <QCoroTask>
#include <functional>

#include "models/business_info.h"
#include "models/sale.h"

// Prints the receipt of a recorded sale of the business; completes when the print service is
// done with it. The application's is ReceiptService::printSale.
using ReceiptPrinter = std::function<QCoro::Task<>(BusinessInfo, Sale)>;
