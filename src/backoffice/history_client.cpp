/*
 * Reads the sales history with two GET requests: one for a business's list of sales, one for the
 * lines of a single sale. Each answer is judged first and only then mapped, by recordOf or
 * detailOf, into plain structs in which missing texts get defaults. The two differ when the
 * request itself fails: the list lets that failure through to the caller, while the details log it
 * and throw a fixed text instead.
 */
#include "backoffice/history_client.h"

#include <exception>

#include "backoffice/answer_fields.h"
#include "backoffice/api_service.h"
#include "utils/failure.h"
#include "utils/log_categories.h"

namespace {

using AnswerFields::amountOf;
using AnswerFields::textOf;

SalesHistoryRecord recordOf(const JsonMap& map) {
    SalesHistoryRecord record;
    record.id = textOf(map, "id");
    record.receiptNumber = textOf(map, "receipt_number").value_or(QStringLiteral("N/A"));
    // The creation time stands in for a missing sale date; with neither, the date is empty text
    // and the record is still listed.
    record.saleDate = textOf(map, "sale_date").value_or(textOf(map, "created_at").value_or(""));
    record.itemCount = textOf(map, "item_count").value_or(QStringLiteral("0"));
    record.cashierName = textOf(map, "cashier_name").value_or("");
    record.tillName = textOf(map, "till_name").value_or("");
    record.paymentMethod = textOf(map, "payment_method").value_or(QStringLiteral("cash"));
    record.total = amountOf(map, "total");
    return record;
}

SaleDetail detailOf(const JsonMap& answer) {
    SaleDetail detail;
    // The default covers only an absent key. Without a session the receipt number becomes empty
    // text, and the items are still read.
    const JsonMap session = answer.value("session", JsonMap::object());
    detail.receiptNumber = textOf(session, "receipt_number").value_or("");
    detail.total = amountOf(session, "total");
    const JsonMap items = answer.value("items", JsonMap::array());
    if (items.is_array()) {
        for (const JsonMap& item : items) {
            detail.items.push_back({textOf(item, "product_name").value_or(""),
                                    textOf(item, "quantity").value_or(""),
                                    amountOf(item, "total_price")});
        }
    }
    return detail;
}

}  // namespace

HistoryClient::HistoryClient(ApiService& api) : m_api(api) {}

QCoro::Task<std::vector<SalesHistoryRecord>> HistoryClient::sales(QString businessId) {
    ApiService::QueryParams params;
    params.append({QStringLiteral("business_id"), businessId});
    const JsonMap answer = co_await m_api.get(QStringLiteral("/sales/sessions"), params);
    if (!AnswerFields::isSuccess(answer)) {
        throw Failure(
            textOf(answer, "error")
                .value_or(QStringLiteral(QT_TRANSLATE_NOOP("Failure", "Failed to load sales"))));
    }
    std::vector<SalesHistoryRecord> records;
    const auto list = answer.find("sessions");
    if (list != answer.end() && list->is_array()) {
        // Counts the elements that are skipped below too, so it may reserve too much but the
        // vector never grows while filling.
        records.reserve(list->size());
        for (const JsonMap& map : *list) {
            if (map.is_object()) {
                records.push_back(recordOf(map));
            }
        }
    }
    co_return records;
}

QCoro::Task<SaleDetail> HistoryClient::saleDetail(QString saleId) {
    const QString fallback = QStringLiteral(QT_TRANSLATE_NOOP("Failure", "Failed to load details"));
    // Stays empty when the request throws, which is how the code after the catch tells no answer
    // from a refusal.
    std::optional<JsonMap> answer;
    try {
        // The id is one path segment, whatever characters it holds.
        answer = co_await m_api.get(QStringLiteral("/sales/by-session/") +
                                    ApiService::pathSegment(saleId));
    } catch (const std::exception& failure) {
        // The real cause is kept only in this log line, since the caller gets the fallback text.
        qCWarning(historyLog).noquote().nospace() << "Sale details not loaded: " << failure.what();
    }
    if (!answer) {
        throw Failure(fallback);
    }
    if (!AnswerFields::isSuccess(*answer)) {
        throw Failure(textOf(*answer, "error").value_or(fallback));
    }
    co_return detailOf(*answer);
}
