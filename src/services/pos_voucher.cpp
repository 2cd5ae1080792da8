#include <exception>
#include <optional>

#include "backoffice/answer_fields.h"
#include "backoffice/api_service.h"
#include "backoffice/back_office_status.h"
#include "backoffice/lost_connection.h"
#include "models/map_fields.h"
#include "services/pos_products.h"
#include "services/pos_service.h"
#include "storage/database_service.h"
#include "utils/failure.h"
#include "utils/log_categories.h"

namespace {

// The first of the keys that is present and not null.
std::optional<JsonMap> firstGiven(const JsonMap& answer, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const JsonMap& value = MapFields::valueOrNull(answer, key);
        if (!value.is_null()) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace

QCoro::Task<JsonMap> PosService::validateVoucher(QString businessId, QString code,
                                                 double subtotal) {
    // Judged offline at once while the back office is known not to answer, or an overdue
    // answer of it is being checked on.
    if (m_backOffice.isWorthWaitingFor()) {
        const PendingAnswer<JsonMap> online(_validateOnline(businessId, code, subtotal));
        // Named before the await: GCC 12 mishandles temporaries in a co_await.
        QCoro::Task<bool> inTime = online.arrivesWithin(m_lookupBudget);
        if (co_await std::move(inTime)) {
            // Only reported failures are read for marker words; any other error passes through.
            try {
                QCoro::Task<JsonMap> answer = online.result();
                co_return co_await std::move(answer);
            } catch (const Failure& failure) {
                if (!LostConnection::meansVoucherOffline(failure.toString())) {
                    throw;
                }
                qCWarning(posLog).noquote().nospace()
                    << "Voucher " << code << " judged offline: " << failure.message();
            }
        } else {
            // A late answer still refreshes the voucher cache.
            m_backOffice.reportOverdue();
            qCWarning(posLog).noquote().nospace()
                << "Voucher " << code
                << " judged offline: the back office has not answered in time";
        }
    }
    const std::optional<JsonMap> local =
        co_await m_database.lookupVoucherLocal(businessId, code, subtotal);
    if (!local) {
        throw Failure(
            QStringLiteral("No internet connection and voucher not found in offline cache."));
    }
    co_return *local;
}

QCoro::Task<JsonMap> PosService::_validateOnline(QString businessId, QString code,
                                                 double subtotal) {
    JsonMap body = JsonMap::object();
    body["business_id"] = businessId.toStdString();
    body["code"] = code.toStdString();
    body["subtotal"] = subtotal;
    const JsonMap answer = co_await m_api.post(QStringLiteral("/vouchers/validate"), body);
    if (!AnswerFields::isSuccess(answer)) {
        throw AnswerFields::refusal(answer, QStringLiteral("Invalid voucher code"));
    }

    const JsonMap voucherId = MapFields::valueOrNull(answer, "voucher_id");
    const JsonMap voucherCode =
        firstGiven(answer, {"voucher_code", "code"}).value_or(JsonMap(code.toStdString()));
    const JsonMap discountType = firstGiven(answer, {"discount_type"}).value_or(JsonMap("fixed"));
    const std::optional<JsonMap> discountAmount = firstGiven(answer, {"discount_amount"});

    JsonMap validation = JsonMap::object();
    validation["valid"] = true;
    validation["voucher_id"] = voucherId;
    validation["voucher_code"] = voucherCode;
    validation["discount_amount"] = discountAmount ? discountAmount->get<double>() : 0.0;
    validation["discount_type"] = discountType;
    if (const auto description = answer.find("description"); description != answer.end()) {
        validation["description"] = *description;
    }

    JsonMap cached = answer;
    cached["voucher_id"] = voucherId;
    cached["voucher_code"] = voucherCode;
    cached["discount_value"] =
        firstGiven(answer, {"discount_value"}).value_or(discountAmount.value_or(JsonMap()));
    cached["discount_type"] = discountType;
    co_await m_database.cacheVoucher(businessId, cached);

    co_return validation;
}

QCoro::Task<std::int64_t> PosService::syncVoucherCache(QString businessId) {
    return _inTurn(m_alive, &m_voucherRefresh,
                   [this, businessId] { return _refreshVouchers(businessId); });
}

QCoro::Task<std::int64_t> PosService::_refreshVouchers(QString businessId) {
    std::int64_t written = 0;
    try {
        if (!co_await m_backOffice.answersNow()) {
            qCInfo(posLog).noquote().nospace()
                << "Voucher cache not refreshed: the back office does not answer";
            co_return 0;
        }
        ApiService::QueryParams params;
        params.append({QStringLiteral("business_id"), businessId});
        const JsonMap answer = co_await m_api.get(QStringLiteral("/vouchers"), params);
        if (!AnswerFields::isSuccess(answer)) {
            co_return 0;
        }
        const JsonMap& vouchers = answer.at("vouchers");
        if (!vouchers.is_array()) {
            throw Failure(QStringLiteral("The voucher list is not a list"));
        }
        for (const JsonMap& voucher : vouchers) {
            if (!voucher.is_object()) {
                throw Failure(QStringLiteral("A listed voucher is not a map"));
            }
            if (MapFields::valueOrNull(voucher, "is_active") != true) {
                continue;
            }
            co_await m_database.cacheVoucher(businessId, voucher);
            ++written;
        }
    } catch (const std::exception& failure) {
        qCWarning(posLog).noquote().nospace()
            << "Voucher cache refresh stopped after " << written << " vouchers: " << failure.what();
    }
    co_return written;
}
