#pragma once

#include "models/business_info.h"
#include "models/sale_detail.h"
#include "models/sales_history_record.h"
#include "printing/roll_document.h"

// The copy of a sale that only the back office holds (one of another till): the lines, the
// total and the receipt number of its detail, under the shop's header, marked "COPY".
namespace SaleCopyDocument {

RollDocument of(const BusinessInfo& business, const SalesHistoryRecord& record,
                const SaleDetail& detail);

// The shop's lines at the top of every roll document: name, address, telephone.
std::vector<RollDocument::Item> shopHeader(const BusinessInfo& business);

}  // namespace SaleCopyDocument
