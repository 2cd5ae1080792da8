#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "utils/json_map.h"

// The config file's "cashMovementReasons": the reasons a cashier picks from for cash paid in,
// paid out and dropped into the safe, for example
// {"paidIn": ["Float top-up"], "paidOut": ["Supplier payment", "Petty cash"], "safeDrop": []}.
// A list left out keeps the terminal's own; an empty list offers none (the cashier types one).
struct CashReasonsSetting {
    std::optional<QStringList> paidIn;
    std::optional<QStringList> paidOut;
    std::optional<QStringList> safeDrop;

    // Throws Failure naming the file, the entry and the fault: an unknown key, a list that is
    // not of texts, an empty or over-long reason, more than a short list.
    static CashReasonsSetting parse(const JsonMap& value, const QString& path);
};
