#include "services/till_service.h"

#include <exception>
#include <utility>

#include "backoffice/answer_fields.h"
#include "backoffice/api_service.h"
#include "models/record_type_error.h"
#include "platform/clock.h"
#include "storage/database_service.h"
#include "utils/failure.h"
#include "utils/log_categories.h"

namespace {

std::vector<Till> activeTills(const std::vector<JsonMap>& maps) {
    std::vector<Till> tills;
    for (const JsonMap& map : maps) {
        Till till = Till::fromMap(map);
        if (till.isActive) {
            tills.push_back(std::move(till));
        }
    }
    return tills;
}

// Conversions of accepted answers. A malformed answer is reported like any other unreadable
// answer, so that a screen shows it instead of the terminal stopping.
std::vector<JsonMap> tillMaps(const JsonMap& answer) {
    try {
        const JsonMap& list = answer.at("tills");
        if (!list.is_array()) {
            throw AnswerFields::invalidAnswer();
        }
        std::vector<JsonMap> maps(list.begin(), list.end());
        // Converted before the cache write so that a malformed list is not cached.
        activeTills(maps);
        return maps;
    } catch (const RecordTypeError&) {
        throw AnswerFields::invalidAnswer();
    } catch (const JsonMap::exception&) {
        throw AnswerFields::invalidAnswer();
    }
}

std::vector<CashShift> shiftList(const JsonMap& answer, const Timestamp& readAt) {
    try {
        const JsonMap& list = answer.at("shifts");
        if (!list.is_array()) {
            throw AnswerFields::invalidAnswer();
        }
        std::vector<CashShift> shifts;
        for (const JsonMap& map : list) {
            shifts.push_back(CashShift::fromMap(map, readAt));
        }
        return shifts;
    } catch (const RecordTypeError&) {
        throw AnswerFields::invalidAnswer();
    } catch (const JsonMap::exception&) {
        throw AnswerFields::invalidAnswer();
    }
}

QString newShiftId(const JsonMap& answer) {
    const auto found = answer.find("shift_id");
    if (found == answer.end() || !found->is_string()) {
        throw AnswerFields::invalidAnswer();
    }
    return QString::fromStdString(found->get<std::string>());
}

JsonMap reconciliationOf(const JsonMap& answer) {
    const auto found = answer.find("reconciliation");
    if (found == answer.end() || !found->is_object()) {
        throw AnswerFields::invalidAnswer();
    }
    return *found;
}

}  // namespace

TillService::TillService(ApiService& api, DatabaseService& database)
    : m_api(api), m_database(database) {}

QCoro::Task<std::vector<Till>> TillService::getTills(QString businessId, QString staffId) {
    m_isOffline = false;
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
    if (cached.empty()) {
        std::rethrow_exception(failure);
    }
    m_isOffline = true;
    co_return cached;
}

QCoro::Task<std::vector<Till>> TillService::_fetchTills(QString businessId, QString staffId) {
    // Built apart from the call: g++ 12 cannot keep an initializer list across a co_await.
    ApiService::QueryParams params;
    params.append({QStringLiteral("business_id"), businessId});
    params.append({QStringLiteral("staff_id"), staffId});
    const JsonMap answer = co_await m_api.get(QStringLiteral("/tills"), params);
    if (!AnswerFields::isSuccess(answer)) {
        throw AnswerFields::refusal(answer, QStringLiteral("Failed to load tills"));
    }
    const std::vector<JsonMap> maps = tillMaps(answer);
    co_await m_database.cacheTills(businessId, maps);
    co_return activeTills(maps);
}

QCoro::Task<std::vector<CashShift>> TillService::getActiveShifts(QString businessId) {
    const JsonMap answer = co_await m_api.get(QStringLiteral("/cash-shifts/active/") +
                                              ApiService::pathSegment(businessId));
    if (!AnswerFields::isSuccess(answer)) {
        co_return std::vector<CashShift>{};
    }
    co_return shiftList(answer, Clock::now());
}

QCoro::Task<CashShift> TillService::openShift(QString businessId, QString staffId, QString tillId,
                                              double openingFloat) {
    JsonMap body = JsonMap::object();
    body["business_id"] = businessId.toStdString();
    body["till_id"] = tillId.toStdString();
    body["staff_id"] = staffId.toStdString();
    body["opening_float"] = openingFloat;
    const JsonMap answer = co_await m_api.post(QStringLiteral("/cash-shifts/open"), body);
    if (!AnswerFields::isSuccess(answer)) {
        throw AnswerFields::refusal(answer, QStringLiteral("Failed to open shift"));
    }
    CashShift shift;
    shift.id = newShiftId(answer);
    shift.tillId = tillId;
    shift.openingFloat = openingFloat;
    shift.openedAt = Clock::now();
    co_return shift;
}

QCoro::Task<JsonMap> TillService::closeShift(std::optional<QString> notes, QString shiftId,
                                             double countedCash) {
    JsonMap body = JsonMap::object();
    body["shift_id"] = shiftId.toStdString();
    body["closing_count"] = countedCash;
    body["notes"] = notes ? JsonMap(notes->toStdString()) : JsonMap();
    const JsonMap answer = co_await m_api.post(QStringLiteral("/cash-shifts/close"), body);
    if (!AnswerFields::isSuccess(answer)) {
        throw AnswerFields::refusal(answer, QStringLiteral("Failed to close shift"));
    }
    co_return reconciliationOf(answer);
}
