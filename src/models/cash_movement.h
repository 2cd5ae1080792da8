#pragma once

#include <QString>
#include <optional>

#include "utils/timestamp.h"

// Cash put into or taken out of the drawer outside a sale. It changes the till's own expected
// cash and nothing at the back office.
struct CashMovement {
    enum class Kind { PaidIn, PaidOut, SafeDrop };

    Kind kind = Kind::PaidIn;
    // Always above zero; the kind says which way it went.
    double amount = 0.0;
    QString reason;
    QString staffName;
    Timestamp madeAt;

    // What the drawer gained: the amount for money paid in, less the amount for the others.
    double drawerChange() const { return kind == Kind::PaidIn ? amount : -amount; }

    // "paid_in", "paid_out", "safe_drop": how the journal names the kind.
    static QString keyOf(Kind kind);
    // None for a key of no kind.
    static std::optional<Kind> kindOf(const QString& key);
};
