#pragma once

#include <QString>
#include <optional>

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
};
