/*
 * Lists a business's active tills and opens and closes cash shifts through the back office client.
 * Only the till list has a local fallback: getTills tries _fetchTills, which refreshes the cache,
 * and reads that cache when the attempt fails. Shift calls pass their failures on.
 */
#include "services/till_service.h"

#include <exception>
#include <utility>

#include "backoffice/till_client.h"
#include "platform/clock.h"
#include "storage/database_service.h"
#include "utils/log_categories.h"

namespace {

std::vector<Till> activeOnly(std::vector<Till> tills) {
    std::erase_if(tills, [](const Till& till) { return !till.isActive; });
    return tills;
}

// Cached rows need the filter too, because _fetchTills caches the list before leaving out inactive
// tills.
std::vector<Till> activeTills(const std::vector<JsonMap>& maps) {
    std::vector<Till> tills;
    for (const JsonMap& map : maps) {
        tills.push_back(Till::fromMap(map));
    }
    return activeOnly(std::move(tills));
}

}  // namespace

TillService::TillService(ApiService& api, DatabaseService& database)
    : m_client(std::make_unique<TillClient>(api)), m_database(database) {}

TillService::~TillService() = default;

QCoro::Task<std::vector<Till>> TillService::getTills(QString businessId, QString staffId) {
    m_isOffline = false;
    // Kept for later because co_await is not allowed inside a catch block, and the cache has to be
    // awaited.
    std::exception_ptr failure;
    try {
        co_return co_await _fetchTills(businessId, staffId);
    } catch (...) {
        failure = std::current_exception();
    }

    std::vector<Till> cached;
    try {
        cached = activeTills(co_await m_database.getCachedTills(businessId));
    } catch (const std::exception& cacheFailure) {
        qCWarning(tillLog).noquote().nospace() << "Till cache unreadable: " << cacheFailure.what();
    }
    // An unreadable cache ends here like an empty one, and the caller gets the back office
    // failure, not the cache's.
    if (cached.empty()) {
        std::rethrow_exception(failure);
    }
    // Set only when cached tills are really handed out; a call that throws leaves it false.
    m_isOffline = true;
    co_return cached;
}

QCoro::Task<std::vector<Till>> TillService::_fetchTills(QString businessId, QString staffId) {
    TillClient::Listed listed = co_await m_client->tills(businessId, staffId);
    // The client converts every till first: a list that cannot be read is not cached.
    co_await m_database.cacheTills(businessId, std::move(listed.maps));
    co_return activeOnly(std::move(listed.tills));
}

QCoro::Task<std::vector<CashShift>> TillService::getActiveShifts(QString businessId) {
    return m_client->activeShifts(std::move(businessId));
}

QCoro::Task<CashShift> TillService::openShift(QString businessId, QString staffId, QString tillId,
                                              double openingFloat) {
    CashShift shift;
    shift.id = co_await m_client->openShift(businessId, staffId, tillId, openingFloat);
    shift.tillId = tillId;
    shift.openingFloat = openingFloat;
    // Read once the back office has answered, so it is the terminal's time of the answer.
    shift.openedAt = Clock::now();
    co_return shift;
}

QCoro::Task<Reconciliation> TillService::closeShift(std::optional<QString> notes, QString shiftId,
                                                    double countedCash) {
    return m_client->closeShift(std::move(notes), std::move(shiftId), countedCash);
}
