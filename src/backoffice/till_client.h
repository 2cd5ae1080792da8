#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>
#include <vector>

#include "models/cash_shift.h"
#include "models/reconciliation.h"
#include "models/till.h"
#include "utils/json_map.h"

class ApiService;

// Tills and cash shifts at the back office. A refusal fails with the back office's "error" or
// the operation's own message; an accepted answer that cannot be read fails with the
// invalid-answer text, so that a screen shows it instead of the terminal stopping.
class TillClient {
public:
    // Every listed till, converted, and the till maps as they came, for the till cache.
    struct Listed {
        std::vector<Till> tills;
        std::vector<JsonMap> maps;
    };

    explicit TillClient(ApiService& api);

    // Refused: "Failed to load tills".
    QCoro::Task<Listed> tills(QString businessId, QString staffId);
    // An empty list when the back office refuses. A shift without "opened_at" is taken as opened
    // now.
    QCoro::Task<std::vector<CashShift>> activeShifts(QString businessId);
    // The new shift's id. Refused: "Failed to open shift".
    QCoro::Task<QString> openShift(QString businessId, QString staffId, QString tillId,
                                   double openingFloat);
    // Refused: "Failed to close shift".
    QCoro::Task<Reconciliation> closeShift(std::optional<QString> notes, QString shiftId,
                                           double countedCash);

private:
    ApiService& m_api;
};
