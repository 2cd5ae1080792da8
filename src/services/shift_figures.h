#pragma once

#include <vector>

#include "models/shift_report.h"
#include "storage/journal_row.h"

// The figures of a shift's report summed from its journal entries, oldest first. Entries of a
// kind the report does not count are passed over; a refund's or a void's record gives its
// "amount".
namespace ShiftFigures {

void addRows(ShiftReport& report, const std::vector<JournalRow>& rows);

}  // namespace ShiftFigures
