/*
 * Translates cash movement kinds to journal keys and back through one table, so both directions
 * agree.
 */
#include "models/cash_movement.h"

#include <array>
#include <utility>

namespace {

// A kind without a row here gets an empty key from keyOf.
constexpr std::array<std::pair<CashMovement::Kind, const char*>, 3> kKeys{{
    {CashMovement::Kind::PaidIn, "paid_in"},
    {CashMovement::Kind::PaidOut, "paid_out"},
    {CashMovement::Kind::SafeDrop, "safe_drop"},
}};

}  // namespace

QString CashMovement::keyOf(Kind kind) {
    for (const auto& [known, key] : kKeys) {
        if (known == kind) {
            return QString::fromLatin1(key);
        }
    }
    return {};
}

std::optional<CashMovement::Kind> CashMovement::kindOf(const QString& key) {
    for (const auto& [kind, known] : kKeys) {
        // The match is exact, letter case included.
        if (key == QLatin1String(known)) {
            return kind;
        }
    }
    return std::nullopt;
}
