/*
 * Sends the queued refunds to the back office one at a time and marks each as sent under the
 * number it was recorded with. A refund whose sale is still queued is passed over, and so is one
 * the sync gate remembers as accepted. A refusal costs only that refund its turn, while a lost
 * connection ends the whole run.
 */
#include <exception>
#include <optional>
#include <vector>

#include "backoffice/back_office_status.h"
#include "backoffice/lost_connection.h"
#include "backoffice/refund_client.h"
#include "models/map_fields.h"
#include "models/refund.h"
#include "services/pos_service.h"
#include "storage/database_service.h"
#include "utils/failure.h"
#include "utils/log_categories.h"

QCoro::Task<> PosService::_syncRefunds() {
    RefundStore& store = m_database.refundStore();
    const std::vector<Refund> refunds = co_await store.unsentRefunds();
    // The order matters: with nothing queued, the back office is not asked at all.
    if (refunds.empty() || !co_await m_backOffice.answersNow()) {
        co_return;
    }
    for (const Refund& refund : refunds) {
        // Keys of refunds and ids of sales never meet: a key is a UUID, an id a count of
        // milliseconds.
        if (m_syncGate.wasAccepted(refund.refundKey)) {
            continue;
        }
        // The sale's number is replaced in a copy only; the refund as read keeps the number the
        // till gave, which the lookup and the log lines use.
        Refund toSend = refund;
        // A sale this till queued is known to the back office by the number it recorded it
        // under, once it has been sent; until then its refunds wait behind it.
        const std::optional<JsonMap> queued = co_await m_database.saleQueue().saleByReceiptNumber(
            refund.tillId, refund.originalReceiptNumber);
        if (queued) {
            const std::optional<QString> recorded =
                MapFields::optionalText(*queued, "recorded_receipt_number");
            if (!recorded) {
                qCInfo(syncLog).noquote().nospace()
                    << "Queued refund " << refund.refundNumber << " waits for sale "
                    << refund.originalReceiptNumber << " to be sent";
                continue;
            }
            toSend.originalReceiptNumber = *recorded;
        }
        QString number;
        QString failureText;
        try {
            number = co_await m_refunds->record(toSend, std::nullopt);
        } catch (const Failure& failure) {
            // Failure is itself a std::exception, so its handler stands first; its text then
            // decides below whether the run goes on.
            failureText = failure.toString();
        } catch (const std::exception& failure) {
            qCWarning(syncLog).noquote().nospace()
                << "Queued refund " << refund.refundNumber << " cannot be sent: " << failure.what();
            continue;
        }
        if (!failureText.isEmpty()) {
            qCWarning(syncLog).noquote().nospace()
                << "Queued refund " << refund.refundNumber << " not sent: " << failureText;
            // The refunds after this one would meet the same lost connection, so they are left
            // queued for a later run.
            if (LostConnection::meansSyncNetworkFailure(failureText)) {
                co_return;
            }
            continue;
        }
        try {
            co_await store.markRefundSent(refund.refundKey, number);
        } catch (const std::exception& failure) {
            qCWarning(syncLog).noquote().nospace()
                << "Refund " << refund.refundNumber << " was recorded as " << number
                << " but could not be marked sent (" << failure.what()
                << "); it will not be sent again";
            // The back office already holds this refund, but the store still lists it as unsent.
            // Remembering its key makes the check at the top of the loop skip it, so that it is
            // not recorded twice.
            m_syncGate.rememberAccepted(refund.refundKey);
        }
    }
}
