#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "models/cash_shift.h"
#include "models/reconciliation.h"
#include "models/till.h"

class ApiService;
class DatabaseService;
class TillClient;

// Tills and cash shifts at the back office, with the local till cache standing in for the
// till list when the back office cannot give one. Built once for the process.
class TillService {
public:
    TillService(ApiService& api, DatabaseService& database);
    ~TillService();
    TillService(const TillService&) = delete;
    TillService& operator=(const TillService&) = delete;

    // Active tills in the back office's order, written through to the till cache. Any
    // failure falls back to the cached active tills of the business (by till number); the
    // failure passes on only when there are none.
    QCoro::Task<std::vector<Till>> getTills(QString businessId, QString staffId);
    // An empty list when the back office refuses.
    QCoro::Task<std::vector<CashShift>> getActiveShifts(QString businessId);
    // The new shift, opened now by the terminal's clock.
    QCoro::Task<CashShift> openShift(QString businessId, QString staffId, QString tillId,
                                     double openingFloat);
    // The back office's reconciliation of the shift.
    QCoro::Task<Reconciliation> closeShift(std::optional<QString> notes, QString shiftId,
                                           double countedCash);

    // Whether the last getTills answer of this instance came from the till cache.
    bool isOffline() const { return m_isOffline; }

private:
    QCoro::Task<std::vector<Till>> _fetchTills(QString businessId, QString staffId);

    std::unique_ptr<TillClient> m_client;
    DatabaseService& m_database;
    bool m_isOffline = false;
};
