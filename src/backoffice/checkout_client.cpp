/*
 * Posts sales to the back office and turns a refusal into a thrown failure. The record goes to one
 * path, with a header made from the sale key, and the coroutine waits for the answer.
 * requireRecorded then judges that answer before anything is taken from it, and the online
 * checkout copies its figures into a CheckoutAnswer.
 */
#include "backoffice/checkout_client.h"

#include <QByteArray>
#include <utility>

#include "backoffice/answer_fields.h"
#include "backoffice/api_service.h"

namespace {

const QString kPath = QStringLiteral("/sales/checkout");

// The header that carries a sale key: none for an empty key.
ApiService::Headers keyHeader(const QString& saleKey) {
    // Without this check an empty key would still go out as a header, one with no value.
    if (saleKey.isEmpty()) {
        return {};
    }
    return {{QByteArrayLiteral("Idempotency-Key"), saleKey.toUtf8()}};
}

void requireRecorded(const JsonMap& answer) {
    AnswerFields::requireSuccess(answer,
                                 QStringLiteral(QT_TRANSLATE_NOOP("Failure", "Checkout failed")));
}

}  // namespace

CheckoutClient::CheckoutClient(ApiService& api) : m_api(api) {}

QCoro::Task<CheckoutAnswer> CheckoutClient::checkout(JsonMap record, QString saleKey,
                                                     std::chrono::milliseconds timeLimit) {
    const JsonMap answer = co_await m_api.post(kPath, std::move(record), keyHeader(saleKey),
                                               ApiService::TimeLimit(timeLimit));
    // Must stay ahead of the reads below: a refused answer throws here, so its figures never reach
    // the caller.
    requireRecorded(answer);
    using AnswerFields::numberOf;
    CheckoutAnswer figures;
    figures.receiptNumber = AnswerFields::stringOf(answer, "receipt_number");
    figures.total = numberOf(answer, "total");
    figures.subtotal = numberOf(answer, "subtotal");
    figures.discount = numberOf(answer, "discount");
    figures.changeDue = numberOf(answer, "change_due");
    figures.vatRate = numberOf(answer, "vat_rate");
    figures.vatAmount = numberOf(answer, "vat_amount");
    co_return figures;
}

QCoro::Task<> CheckoutClient::sendQueued(JsonMap record, QString saleKey) {
    const JsonMap answer = co_await m_api.post(kPath, std::move(record), keyHeader(saleKey));
    requireRecorded(answer);
}
