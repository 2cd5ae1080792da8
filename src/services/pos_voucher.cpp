/*
 * Judges a voucher online within the lookup budget, and otherwise from the local voucher cache,
 * which both accepted online answers and the bulk refresh fill. A refusal by the back office goes
 * to the caller, while a lost connection or an overdue answer leads to the offline judgement. Bulk
 * refreshes take turns through m_voucherRefresh and report how many vouchers they wrote.
 */
#include <exception>
#include <optional>
#include <utility>

#include "backoffice/back_office_status.h"
#include "backoffice/lost_connection.h"
#include "backoffice/voucher_client.h"
#include "services/pos_service.h"
#include "storage/database_service.h"
#include "utils/failure.h"
#include "utils/log_categories.h"

QCoro::Task<VoucherValidation> PosService::validateVoucher(QString businessId, QString code,
                                                           double subtotal) {
    // Judged offline at once while the back office is known not to answer, or an overdue
    // answer of it is being checked on.
    if (m_backOffice.isWorthWaitingFor()) {
        const PendingAnswer<VoucherValidation> online(_validateOnline(businessId, code, subtotal));
        // Named before the await: GCC 12 mishandles temporaries in a co_await.
        QCoro::Task<bool> inTime = online.arrivesWithin(m_lookupBudget);
        if (co_await std::move(inTime)) {
            // Only reported failures are read for marker words; any other error passes through.
            try {
                QCoro::Task<VoucherValidation> answer = online.result();
                co_return co_await std::move(answer);
            } catch (const Failure& failure) {
                // A refusal is rethrown, so a cached copy cannot overrule the back office; only a
                // failure whose text reads as a lost connection falls through to the cache.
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
        throw Failure(QStringLiteral(QT_TRANSLATE_NOOP(
            "Failure", "No internet connection and voucher not found in offline cache.")));
    }
    co_return VoucherValidation::fromMap(*local);
}

QCoro::Task<VoucherValidation> PosService::_validateOnline(QString businessId, QString code,
                                                           double subtotal) {
    VoucherClient::Accepted accepted = co_await m_vouchers->validate(businessId, code, subtotal);
    // Written before the verdict is returned, so the time this takes counts against the caller's
    // lookup budget.
    co_await m_database.cacheVoucher(businessId, std::move(accepted.cacheCopy));
    co_return std::move(accepted.validation);
}

QCoro::Task<std::int64_t> PosService::syncVoucherCache(QString businessId) {
    // The lambda holds a bare this; m_alive lets a refresh still waiting its turn end with 0 once
    // the service is gone.
    return _inTurn(m_alive, &m_voucherRefresh,
                   [this, businessId] { return _refreshVouchers(businessId); });
}

QCoro::Task<std::int64_t> PosService::_refreshVouchers(QString businessId) {
    // Declared outside the try so the count survives a failure: if the third write throws, the
    // result is 2.
    std::int64_t written = 0;
    try {
        if (!co_await m_backOffice.answersNow()) {
            qCInfo(posLog).noquote().nospace()
                << "Voucher cache not refreshed: the back office does not answer";
            co_return 0;
        }
        const std::optional<VoucherClient::ActiveList> active =
            co_await m_vouchers->activeVouchers(businessId);
        if (!active) {
            co_return 0;
        }
        for (const JsonMap& voucher : active->vouchers) {
            co_await m_database.cacheVoucher(businessId, voucher);
            ++written;
        }
        // Thrown only after the loop, so the vouchers read before the list broke off are cached
        // and counted; the catch below logs the cause and the count is still returned.
        if (active->stoppedBy) {
            throw *active->stoppedBy;
        }
    } catch (const std::exception& failure) {
        qCWarning(posLog).noquote().nospace()
            << "Voucher cache refresh stopped after " << written << " vouchers: " << failure.what();
    }
    co_return written;
}
