#pragma once

#include "models/business_info.h"
#include "models/shift_report.h"
#include "printing/roll_document.h"

// The X or Z report of a shift under the shop's header: who, where and when, the sales by
// payment method, vouchers, VAT, refunds and voids, cash rounding, every cash movement, drawer
// openings without a sale, the till's expected cash and, on a Z, the count and the back
// office's reconciliation; then the sales the back office has not seen yet.
namespace ShiftReportDocument {

RollDocument of(const BusinessInfo& business, const ShiftReport& report);

}  // namespace ShiftReportDocument
