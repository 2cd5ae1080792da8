/*
 * Records refunds and looks up the sale a refund is for. Recording builds a JSON body, posts it
 * under the refund's key and checks the raw answer for a missing route before reading it as an
 * ordinary answer. The lookup takes two requests: the sales list turns a receipt number into a
 * sale id, and the id fetches the session and lines that saleOf maps. Fields a refund depends on
 * are read strictly and throw when missing or of the wrong type; the others get defaults.
 */
#include "backoffice/refund_client.h"

#include <QtGlobal>
#include <string>
#include <utility>

#include "backoffice/answer_fields.h"
#include "backoffice/api_answer.h"
#include "backoffice/api_service.h"
#include "utils/failure.h"
#include "utils/json_map.h"

namespace {

constexpr int kNotFound = 404;
constexpr int kMethodNotAllowed = 405;

std::string text(const QString& value) {
    return value.toStdString();
}

JsonMap bodyOf(const Refund& refund) {
    JsonMap items = JsonMap::array();
    for (const RefundLine& line : refund.lines) {
        items.push_back({{"product_id", text(line.productId)},
                         {"product_name", text(line.productName)},
                         {"quantity", line.quantity},
                         {"unit_price", line.unitPrice},
                         {"discount", line.discount}});
    }
    // The approver key is present in each body, as null when nobody approved, so the shape of the
    // body does not depend on it.
    JsonMap body{{"business_id", text(refund.businessId)},
                 {"till_id", text(refund.tillId)},
                 {"shift_id", text(refund.shiftId)},
                 {"staff_id", text(refund.staffId)},
                 {"approver_id", refund.approverId ? JsonMap(text(*refund.approverId)) : JsonMap()},
                 {"original_receipt_number", text(refund.originalReceiptNumber)},
                 {"items", std::move(items)},
                 {"refund_method", text(refund.method)},
                 {"total", refund.total},
                 {"reason", text(refund.reason)},
                 {"created_at", text(refund.createdAt)}};
    // An offline refund sends the number it already carries. For any other the key is left out,
    // and the number comes from the answer.
    if (refund.isOffline) {
        body["refund_number"] = text(refund.refundNumber);
    }
    return body;
}

// A route the back office does not know: a 405, or a 404 that is not the endpoint's own
// refusal of a sale, till or staff member it does not know. Such a refusal is a JSON object
// whose "error" speaks of what was not found; a server without the route answers a page of
// its own, nothing, or an error that names the route.
bool unknownRoute(const ApiService::RawAnswer& answer) {
    if (answer.status == kMethodNotAllowed) {
        return true;
    }
    if (answer.status != kNotFound) {
        return false;
    }
    // Parsing with exceptions off gives a discarded value for a page or an empty body. That is not
    // an object, so the test below takes it for a missing route instead of throwing a parse error.
    const JsonMap body = JsonMap::parse(answer.body.toStdString(), nullptr, false);
    const std::optional<QString> error = AnswerFields::stringOf(body, "error");
    // A 404 with the error "Sale not found" is the endpoint's own refusal and gives false; one
    // whose error holds "sales/refund" names the route and gives true.
    return !body.is_object() || !error || error->isEmpty() ||
           error->contains(QStringLiteral("sales/refund"));
}

// Returns a reference into the map, or to one shared null when the map is no object or lacks the
// key. The map must therefore outlive the result, so don't pass a temporary. Callers see an absent
// key and a stored null alike.
const JsonMap& member(const JsonMap& map, const char* key) {
    static const JsonMap kNull;
    if (!map.is_object()) {
        return kNull;
    }
    const auto found = map.find(key);
    return found == map.end() ? kNull : *found;
}

QString requiredText(const JsonMap& map, const char* key) {
    const JsonMap& value = member(map, key);
    if (!value.is_string()) {
        throw AnswerFields::invalidAnswer();
    }
    return QString::fromStdString(value.get<std::string>());
}

double requiredNumber(const JsonMap& map, const char* key) {
    const std::optional<double> value = AnswerFields::amountOf(map, key);
    if (!value) {
        throw AnswerFields::invalidAnswer();
    }
    return *value;
}

// Takes only JSON integers: 2 passes, while 2.5, 2.0 and "2" throw. Null or absent gives 0 when
// the number is optional and throws when it is required.
std::int64_t wholeNumber(const JsonMap& map, const char* key, bool required) {
    const JsonMap& value = member(map, key);
    if (value.is_null() && !required) {
        return 0;
    }
    if (!value.is_number_integer()) {
        throw AnswerFields::invalidAnswer();
    }
    return value.get<std::int64_t>();
}

// A sale matches by either number. An absent number is an empty optional, which equals no text, so
// a sale with neither is never matched.
bool names(const JsonMap& sale, const QString& receiptNumber) {
    return AnswerFields::stringOf(sale, "receipt_number") == receiptNumber ||
           AnswerFields::stringOf(sale, "offline_receipt_number") == receiptNumber;
}

ReturnableSale saleOf(const JsonMap& answer) {
    const JsonMap& session = member(answer, "session");
    ReturnableSale sale;
    sale.receiptNumber = requiredText(session, "receipt_number");
    sale.tillId = AnswerFields::stringOf(session, "till_id").value_or(QString());
    sale.paymentMethod = requiredText(session, "payment_method");
    sale.subtotal = requiredNumber(session, "subtotal");
    sale.total = requiredNumber(session, "total");
    // A session that tells no refunded total counts as having nothing refunded.
    sale.refunded = AnswerFields::amountOf(session, "refunded_total").value_or(0.0);
    const JsonMap& items = member(answer, "items");
    // Missing items fail the whole sale; an empty array is accepted and gives a sale without
    // lines.
    if (!items.is_array()) {
        throw AnswerFields::invalidAnswer();
    }
    for (const JsonMap& item : items) {
        ReturnableLine line;
        line.productId = requiredText(item, "product_id");
        // The product id stands in for a missing name, so it has to be read first.
        line.productName = AnswerFields::textOf(item, "product_name").value_or(line.productId);
        // A line without a quantity is refused, whereas a missing returned quantity below means
        // that nothing has come back yet.
        line.quantity = wholeNumber(item, "quantity", true);
        line.unitPrice = requiredNumber(item, "unit_price");
        line.discount = AnswerFields::amountOf(item, "discount").value_or(0.0);
        line.returned = wholeNumber(item, "returned_quantity", false);
        sale.lines.push_back(line);
    }
    return sale;
}

}  // namespace

RefundClient::RefundClient(ApiService& api) : m_api(api) {}

const QString& RefundClient::notAcceptedText() {
    // Held for the life of the program, so the returned reference stays valid for the caller.
    static const QString kText =
        QString::fromUtf8(QT_TRANSLATE_NOOP("Failure", "This back office does not accept returns"));
    return kText;
}

QCoro::Task<QString> RefundClient::record(Refund refund,
                                          std::optional<std::chrono::milliseconds> timeLimit) {
    // The key comes from the refund itself, so sending the same refund again repeats the same key.
    const ApiService::Headers headers{
        {QByteArrayLiteral("Idempotency-Key"), refund.refundKey.toUtf8()}};
    const ApiService::RawAnswer raw = co_await m_api.postRaw(
        QStringLiteral("/sales/refund"), bodyOf(refund), headers, ApiService::TimeLimit(timeLimit));
    // Has to come before readApiAnswer, which refuses any status outside 2xx and would replace
    // this text with a failure of its own.
    if (unknownRoute(raw)) {
        throw Failure(notAcceptedText());
    }
    const JsonMap answer = readApiAnswer(raw.status, raw.contentType, raw.body);
    AnswerFields::requireSuccess(answer, QStringLiteral("Refund failed"));
    // An accepted refund whose answer has no refund_number text still ends in a failure.
    co_return requiredText(answer, "refund_number");
}

QCoro::Task<std::optional<ReturnableSale>> RefundClient::findSale(QString businessId,
                                                                  QString receiptNumber,
                                                                  QString tillId) {
    ApiService::QueryParams params;
    params.append({QStringLiteral("business_id"), businessId});
    const JsonMap list = co_await m_api.get(QStringLiteral("/sales/sessions"), params);
    AnswerFields::requireSuccess(list, QStringLiteral("Failed to load sales"));
    std::optional<QString> saleId;
    const JsonMap& sessions = member(list, "sessions");
    if (!sessions.is_array()) {
        throw AnswerFields::invalidAnswer();
    }
    for (const JsonMap& sale : sessions) {
        if (!names(sale, receiptNumber)) {
            continue;
        }
        const bool atTill = AnswerFields::stringOf(sale, "till_id") == tillId;
        if (!saleId || atTill) {
            saleId = AnswerFields::stringOf(sale, "id");
        }
        if (atTill) {
            break;
        }
    }
    if (!saleId) {
        co_return std::nullopt;
    }
    // The list served only to find the id; the amounts and lines are all taken from this second
    // answer.
    const JsonMap detail =
        co_await m_api.get(QStringLiteral("/sales/by-session/") + ApiService::pathSegment(*saleId));
    AnswerFields::requireSuccess(detail, QStringLiteral("Failed to load details"));
    // Named by the back office's own number from now on, which no other sale shares.
    co_return saleOf(detail);
}
