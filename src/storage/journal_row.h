#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "utils/json_map.h"
#include "utils/timestamp.h"

// One entry of the electronic journal as the table keeps it: what happened (its kind), at which
// business, till and shift, by whom, and the entry's whole record as a JSON object.
struct JournalRow {
    // Given by the store: entries count up in the order they were written.
    std::int64_t sequence = 0;
    QString kind;
    QString businessId;
    std::optional<QString> tillId;
    std::optional<QString> shiftId;
    QString staffId;
    QString staffName;
    // The receipt the entry is about, for a sale and its prints.
    std::optional<QString> receiptNumber;
    JsonMap record = JsonMap::object();
    // Given by the store: the local time of writing.
    Timestamp recordedAt;
};
