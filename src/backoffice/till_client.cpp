/*
 * Talks to the back office about tills and cash shifts: each call builds a query or JSON body,
 * awaits the API service, settles refusal first and only then reads the fields. The readers above
 * the client turn an accepted answer into records, and report an unreadable one as the
 * invalid-answer failure rather than letting a JSON exception out. The client holds no state but
 * the API reference, so calls do not depend on one another here.
 */
#include "backoffice/till_client.h"

#include "backoffice/answer_fields.h"
#include "backoffice/api_service.h"
#include "models/record_type_error.h"
#include "platform/clock.h"

namespace {

// The list under key of an accepted answer, each element converted by convert.
template <typename Convert>
auto listOf(const JsonMap& answer, const char* key, Convert convert) {
    using Record = decltype(convert(answer));
    // Both kinds of exception end as the same failure: a converter's RecordTypeError, and the JSON
    // library's own, which at() throws when the key is missing or the answer is not an object.
    try {
        const JsonMap& list = answer.at(key);
        if (!list.is_array()) {
            throw AnswerFields::invalidAnswer();
        }
        std::vector<Record> records;
        // One element that cannot be converted fails the whole list; no shortened list is
        // returned.
        for (const JsonMap& map : list) {
            records.push_back(convert(map));
        }
        return records;
    } catch (const RecordTypeError&) {
        throw AnswerFields::invalidAnswer();
    } catch (const JsonMap::exception&) {
        throw AnswerFields::invalidAnswer();
    }
}

// An accepted opening without a readable id counts as an invalid answer, because the caller would
// have no id to close the shift with.
QString newShiftId(const JsonMap& answer) {
    const std::optional<QString> id = AnswerFields::stringOf(answer, "shift_id");
    if (!id) {
        throw AnswerFields::invalidAnswer();
    }
    return *id;
}

Reconciliation reconciliationOf(const JsonMap& answer) {
    const auto found = answer.find("reconciliation");
    // find() gives end() for a missing key and also for an answer that is not an object, so one
    // test covers both before the pointer is used.
    if (found == answer.end() || !found->is_object()) {
        throw AnswerFields::invalidAnswer();
    }
    using AnswerFields::textOf;
    Reconciliation reconciliation;
    reconciliation.expectedCash = textOf(*found, "expected_cash");
    reconciliation.closingCount = textOf(*found, "closing_count");
    reconciliation.discrepancy = textOf(*found, "discrepancy");
    reconciliation.totalSales = textOf(*found, "total_sales");
    reconciliation.transactionCount = textOf(*found, "transaction_count");
    return reconciliation;
}

}  // namespace

TillClient::TillClient(ApiService& api) : m_api(api) {}

QCoro::Task<TillClient::Listed> TillClient::tills(QString businessId, QString staffId) {
    // Built apart from the call: g++ 12 cannot keep an initializer list across a co_await.
    ApiService::QueryParams params;
    params.append({QStringLiteral("business_id"), businessId});
    params.append({QStringLiteral("staff_id"), staffId});
    const JsonMap answer = co_await m_api.get(QStringLiteral("/tills"), params);
    AnswerFields::requireSuccess(
        answer, QStringLiteral(QT_TRANSLATE_NOOP("Failure", "Failed to load tills")));
    Listed listed;
    listed.tills = listOf(answer, "tills", [](const JsonMap& map) { return Till::fromMap(map); });
    // This has to come after listOf, which has proved that "tills" is there and is an array. Both
    // lists follow the order of the answer, so tills[1] and maps[1] describe the same till.
    const JsonMap& maps = answer.at("tills");
    listed.maps.assign(maps.begin(), maps.end());
    co_return listed;
}

QCoro::Task<std::vector<CashShift>> TillClient::activeShifts(QString businessId) {
    const JsonMap answer = co_await m_api.get(QStringLiteral("/cash-shifts/active/") +
                                              ApiService::pathSegment(businessId));
    // To the caller a refusal looks the same as a business without active shifts.
    if (!AnswerFields::isSuccess(answer)) {
        co_return std::vector<CashShift>{};
    }
    // Read once, so that shifts lacking an opening time in one answer all get the same one. The
    // lambda may hold it by reference because listOf finishes before this coroutine ends.
    const Timestamp readAt = Clock::now();
    co_return listOf(answer, "shifts",
                     [&readAt](const JsonMap& map) { return CashShift::fromMap(map, readAt); });
}

QCoro::Task<QString> TillClient::openShift(QString businessId, QString staffId, QString tillId,
                                           double openingFloat) {
    JsonMap body = JsonMap::object();
    body["business_id"] = businessId.toStdString();
    body["till_id"] = tillId.toStdString();
    body["staff_id"] = staffId.toStdString();
    body["opening_float"] = openingFloat;
    const JsonMap answer = co_await m_api.post(QStringLiteral("/cash-shifts/open"), body);
    AnswerFields::requireSuccess(
        answer, QStringLiteral(QT_TRANSLATE_NOOP("Failure", "Failed to open shift")));
    co_return newShiftId(answer);
}

QCoro::Task<Reconciliation> TillClient::closeShift(std::optional<QString> notes, QString shiftId,
                                                   double countedCash) {
    JsonMap body = JsonMap::object();
    body["shift_id"] = shiftId.toStdString();
    body["closing_count"] = countedCash;
    // The key is sent even without notes, as JSON null; an empty note stays an empty string.
    body["notes"] = notes ? JsonMap(notes->toStdString()) : JsonMap();
    const JsonMap answer = co_await m_api.post(QStringLiteral("/cash-shifts/close"), body);
    AnswerFields::requireSuccess(
        answer, QStringLiteral(QT_TRANSLATE_NOOP("Failure", "Failed to close shift")));
    co_return reconciliationOf(answer);
}
