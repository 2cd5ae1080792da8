#pragma once

#include "models/business_info.h"
#include "models/sale.h"
#include "utils/timestamp.h"

// A receipt as it goes to the printer: the sale as printed (its cashier and till names those
// of the moment of printing), the business's header and the moment it is dated. A copy says
// "COPY" under the header and is otherwise the receipt as first printed.
struct PrintedReceipt {
    BusinessInfo business;
    Sale sale;
    Timestamp printedAt;
    bool isCopy = false;
};
