#include <cstdint>
#include <exception>
#include <vector>

#include "backoffice/back_office_status.h"
#include "backoffice/checkout_client.h"
#include "backoffice/lost_connection.h"
#include "models/map_fields.h"
#include "services/pos_queued_lines.h"
#include "services/pos_service.h"
#include "storage/database_service.h"
#include "utils/failure.h"
#include "utils/log_categories.h"

struct PosService::SyncAttempt {
    bool accepted = false;
    // The failure's text form; empty for an error that is not a reported failure, which is
    // never read for marker words.
    QString failureText;
};

namespace {

QString saleIdOf(const JsonMap& row) {
    const JsonMap& id = MapFields::valueOrNull(row, "id");
    return id.is_string() ? QString::fromStdString(id.get<std::string>())
                          : QString::fromStdString(id.dump());
}

// Lines that cannot be read whole are never sent: the row stays queued, and counted, for
// someone to look at, and the run goes on with the next row.
bool linesReadable(const JsonMap& row, const QString& saleId) {
    try {
        PosQueuedLines::read(row);
        return true;
    } catch (const Failure& unreadable) {
        qCWarning(syncLog).noquote().nospace()
            << "Queued sale " << saleId
            << " kept in the queue and not sent: " << unreadable.message();
    }
    return false;
}

}  // namespace

QCoro::Task<> PosService::syncOfflineSales() {
    // A pass that started before this call may have read the queue before the caller changed
    // it (the close-shift screen relinks, then syncs): the caller's pass is the next one to
    // start. Callers that join the same running pass share the one after it.
    const std::int64_t wanted = m_syncGate.passesStarted() + 1;
    while (m_syncGate.passesFinished() < wanted) {
        if (m_syncGate.isRunning()) {
            // Named before the await: GCC 12 mishandles temporaries in a co_await.
            AnswerArrival::Wait passEnd = m_syncGate.passEnd();
            co_await passEnd;
            continue;
        }
        m_syncGate.begin();
        std::exception_ptr failure;
        try {
            co_await _runSync();
        } catch (...) {
            failure = std::current_exception();
        }
        m_syncGate.finish();
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

QCoro::Task<> PosService::_runSync() {
    const std::vector<JsonMap> rows = co_await m_database.getUnsyncedSales();
    // A back office that does not answer a check would keep the first post waiting up to the
    // request limit, only to end the run.
    if (!rows.empty() && !co_await m_backOffice.answersNow()) {
        qCInfo(syncLog).noquote().nospace()
            << rows.size() << " queued sales wait: the back office does not answer";
        co_return;
    }
    for (const JsonMap& row : rows) {
        const QString saleId = saleIdOf(row);
        if (m_syncGate.wasAccepted(saleId)) {
            qCInfo(syncLog).noquote().nospace()
                << "Sale " << saleId
                << " was accepted earlier; marking it sent without sending it again";
            co_await _markSent(saleId);
            continue;
        }
        if (!linesReadable(row, saleId)) {
            continue;
        }

        const SyncAttempt first = co_await _attemptSale(row, false);
        if (first.accepted) {
            continue;
        }
        const bool voucherRefused =
            first.failureText.contains(QStringLiteral("voucher"), Qt::CaseInsensitive) &&
            !LostConnection::meansSyncNetworkFailure(first.failureText);
        if (voucherRefused && !MapFields::valueOrNull(row, "voucher_id").is_null()) {
            const SyncAttempt retry = co_await _attemptSale(row, true);
            if (!retry.accepted && LostConnection::meansSyncNetworkFailure(retry.failureText)) {
                co_return;
            }
            continue;
        }
        if (LostConnection::meansSyncNetworkFailure(first.failureText)) {
            co_return;
        }
    }
    co_await _syncRefunds();
}

QCoro::Task<PosService::SyncAttempt> PosService::_attemptSale(JsonMap row, bool skipVoucher) {
    SyncAttempt attempt;
    std::optional<QString> recordedReceipt;
    try {
        recordedReceipt = co_await _syncSingleSale(row, PosQueuedLines::read(row), skipVoucher);
        attempt.accepted = true;
    } catch (const Failure& failure) {
        attempt.failureText = failure.toString();
    } catch (const std::exception& failure) {
        qCWarning(syncLog).noquote().nospace()
            << "Queued sale " << saleIdOf(row) << " cannot be sent: " << failure.what();
    }
    if (!attempt.failureText.isEmpty()) {
        qCWarning(syncLog).noquote().nospace()
            << "Queued sale " << saleIdOf(row) << " not sent: " << attempt.failureText;
    }
    if (attempt.accepted) {
        co_await _markSent(saleIdOf(row));
        if (recordedReceipt) {
            co_await _noteRecordedReceipt(saleIdOf(row), *recordedReceipt);
        }
    }
    co_return attempt;
}

QCoro::Task<std::optional<QString>> PosService::_syncSingleSale(JsonMap row, JsonMap lines,
                                                                bool skipVoucher) {
    // An answer that does not say the sale was recorded is a refusal, whatever its status.
    co_return co_await m_sales->sendQueued(PosSale::syncRecord(row, lines, skipVoucher),
                                           PosSale::rowKey(row));
}

QCoro::Task<> PosService::_noteRecordedReceipt(QString saleId, QString receiptNumber) {
    try {
        co_await m_database.saleQueue().noteRecordedReceipt(saleId, receiptNumber);
    } catch (const std::exception& failure) {
        qCWarning(syncLog).noquote().nospace()
            << "Sale " << saleId << " recorded as " << receiptNumber
            << " but the number was not kept; its returns wait: " << failure.what();
    }
}

QCoro::Task<> PosService::_markSent(QString saleId) {
    try {
        co_await m_database.markSaleSynced(saleId);
        m_syncGate.forgetAccepted(saleId);
        co_return;
    } catch (const std::exception& failure) {
        qCWarning(syncLog).noquote().nospace()
            << "Sale " << saleId
            << " was accepted by the back office but could not be marked sent (" << failure.what()
            << "); it will not be sent again";
    }
    m_syncGate.rememberAccepted(saleId);
}
