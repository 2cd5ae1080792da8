/*
 * Validates voucher codes and fetches a business's voucher list. A validation yields two results
 * from one answer: the typed values for the sale, and a copy of the answer whose gaps are filled
 * with the same fallbacks, so that the cache can be read later without them. The list is filtered
 * element by element and keeps what was read before a malformed entry.
 */
#include "backoffice/voucher_client.h"

#include <initializer_list>

#include "backoffice/answer_fields.h"
#include "backoffice/api_service.h"
#include "models/map_fields.h"

namespace {

// The first of the keys that is present and not null.
std::optional<JsonMap> firstGiven(const JsonMap& answer, std::initializer_list<const char*> keys) {
    // Order is preference, and null counts as absent: with "voucher_code" null and "code" "A1",
    // the result is "A1".
    for (const char* key : keys) {
        const JsonMap& value = MapFields::valueOrNull(answer, key);
        if (!value.is_null()) {
            return value;
        }
    }
    return std::nullopt;
}

std::optional<QString> stringIn(const JsonMap& value) {
    return value.is_string() ? std::optional(QString::fromStdString(value.get<std::string>()))
                             : std::nullopt;
}

}  // namespace

VoucherClient::VoucherClient(ApiService& api) : m_api(api) {}

QCoro::Task<VoucherClient::Accepted> VoucherClient::validate(QString businessId, QString code,
                                                             double subtotal) {
    JsonMap body = JsonMap::object();
    body["business_id"] = businessId.toStdString();
    body["code"] = code.toStdString();
    body["subtotal"] = subtotal;
    const JsonMap answer = co_await m_api.post(QStringLiteral("/vouchers/validate"), body);
    if (!AnswerFields::isSuccess(answer)) {
        throw AnswerFields::refusal(
            answer, QStringLiteral(QT_TRANSLATE_NOOP("Failure", "Invalid voucher code")));
    }

    const JsonMap voucherId = MapFields::valueOrNull(answer, "voucher_id");
    // When the answer names no code, the one that was asked about stands in.
    const JsonMap voucherCode =
        firstGiven(answer, {"voucher_code", "code"}).value_or(JsonMap(code.toStdString()));
    const JsonMap discountType = firstGiven(answer, {"discount_type"}).value_or(JsonMap("fixed"));
    // Kept optional rather than set to 0 at once, because "discount_value" below falls back on it
    // and must be able to tell a missing amount from a zero one.
    const std::optional<JsonMap> discountAmount = firstGiven(answer, {"discount_amount"});

    Accepted accepted;
    VoucherValidation& validation = accepted.validation;
    validation.voucherId = stringIn(voucherId);
    validation.voucherCode = stringIn(voucherCode);
    validation.discountAmount = discountAmount ? discountAmount->get<double>() : 0.0;
    validation.discountType = stringIn(discountType).value_or(QStringLiteral("fixed"));
    validation.description = AnswerFields::stringOf(answer, "description");

    // Starts from the whole answer, then overwrites the four keys that have fallbacks.
    accepted.cacheCopy = answer;
    accepted.cacheCopy["voucher_id"] = voucherId;
    accepted.cacheCopy["voucher_code"] = voucherCode;
    // With "discount_amount" 5 and no "discount_value", the copy gets 5; with neither, it gets
    // null.
    accepted.cacheCopy["discount_value"] =
        firstGiven(answer, {"discount_value"}).value_or(discountAmount.value_or(JsonMap()));
    accepted.cacheCopy["discount_type"] = discountType;
    co_return accepted;
}

QCoro::Task<std::optional<VoucherClient::ActiveList>> VoucherClient::activeVouchers(
    QString businessId) {
    ApiService::QueryParams params;
    params.append({QStringLiteral("business_id"), businessId});
    const JsonMap answer = co_await m_api.get(QStringLiteral("/vouchers"), params);
    if (!AnswerFields::isSuccess(answer)) {
        co_return std::nullopt;
    }
    // A missing key throws here, whereas a value that is not an array is reported through
    // stoppedBy.
    const JsonMap& vouchers = answer.at("vouchers");
    ActiveList list;
    if (!vouchers.is_array()) {
        list.stoppedBy =
            Failure(QStringLiteral(QT_TRANSLATE_NOOP("Failure", "The voucher list is not a list")));
        co_return list;
    }
    for (const JsonMap& voucher : vouchers) {
        if (!voucher.is_object()) {
            // Stops instead of skipping: for an active voucher, the number 7 and another active
            // voucher, the list holds the first voucher and this failure.
            list.stoppedBy = Failure(
                QStringLiteral(QT_TRANSLATE_NOOP("Failure", "A listed voucher is not a map")));
            break;
        }
        // Only JSON true passes; a missing key, 1 or "true" leaves the voucher out.
        if (MapFields::valueOrNull(voucher, "is_active") == true) {
            list.vouchers.push_back(voucher);
        }
    }
    co_return list;
}
