#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "models/reconciliation.h"

// What the sale screen hands over to the close-shift screen from its loaded state.
struct CloseShiftParams {
    QString shiftId;
    QString tillName;
    double openingFloat = 0.0;
    QString currencySymbol;
    QString businessId;
    QString tillId;
    QString staffId;
    // The shift's cash movements in one line, appended to the notes after what was typed.
    std::optional<QString> cashMovementsSummary;
    // Told once the shift is closed, before the reconciliation shows: the id the back office
    // gave an offline shift (when it gave one), the cash counted and the back office's
    // reconciliation (none when the shift closed offline).
    std::function<void(std::optional<QString> registeredShiftId, double countedCash,
                       std::optional<Reconciliation> reconciliation)>
        closed = {};
};
