/*
 * Holds who is signed in, at which till and shift, and runs the work around the sales. loadData()
 * fills the members and starts the cache and VAT reads; after startTimers() the two timers call
 * syncTick() and checkShiftEnd(). What comes of it leaves as signals. The coroutines that await a
 * service copy its reference and a QPointer to this object first, and touch members after the
 * await only when that pointer still holds.
 */
#include "sale/sale_session.h"

#include <QPointer>
#include <chrono>
#include <exception>

#include "platform/clock.h"
#include "sale/failure_text.h"
#include "sale/shift_clock.h"
#include "services/auth_service.h"
#include "services/pos_service.h"
#include "utils/log_categories.h"

using namespace std::chrono_literals;

namespace {

// Background work fails silently; the console keeps a line for the IT person.
void logDropped(const char* what) {
    // std::current_exception() finds the failure only while it is being handled, so this has to be
    // called from within a catch block.
    qCWarning(posLog).noquote().nospace()
        << what << " failed: " << failureText(std::current_exception());
}

// The callers drop the task this returns; QCoro runs the coroutine to its end all the same. Taking
// the task by value keeps it alive in this frame while it is awaited.
QCoro::Task<> dropResult(QCoro::Task<std::int64_t> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        logDropped("Cache refresh");
    }
}

}  // namespace

SaleSession::SaleSession(Services services, QObject* parent)
    : QObject(parent),
      m_auth(services.auth),
      m_pos(services.pos),
      m_preferences(services.preferences) {
    // Only the intervals are set here; nothing ticks until startTimers().
    m_syncTimer.setInterval(30s);
    m_shiftTimer.setInterval(60s);
    connect(&m_syncTimer, &QTimer::timeout, this, &SaleSession::syncTick);
    connect(&m_shiftTimer, &QTimer::timeout, this, &SaleSession::checkShiftEnd);
}

// Without a business or staff member their fields are empty strings. The till and shift ids may be
// unset, which ShiftReports::print() checks before it uses them.
JournalService::Origin SaleSession::journalOrigin() const {
    return {m_business ? m_business->id : QString(), m_shift.tillId, m_shift.shiftId,
            m_staff ? m_staff->id : QString(), m_staff ? m_staff->fullName : QString()};
}

void SaleSession::setUnsyncedCount(std::int64_t count) {
    m_unsyncedCount = count;
    emit headerChanged();
}

QCoro::Task<> SaleSession::loadData() {
    QPointer<SaleSession> self(this);
    PosService& pos = m_pos;
    std::optional<BusinessInfo> business;
    std::optional<StaffInfo> staff;
    std::int64_t unsynced = 0;
    try {
        business = m_auth.getCurrentBusiness();
        staff = m_auth.getCurrentStaff();
        // Asked last: when the count fails, business and staff are already read, and the session
        // loads with a count of 0.
        unsynced = co_await pos.getUnsyncedCount();
    } catch (...) {
        logDropped("Loading the session");
    }
    if (self) {
        m_business = business;
        m_staff = staff;
        m_unsyncedCount = unsynced;
        m_shift = ShiftSession::read(m_preferences);
        emit headerChanged();
    }
    if (!business) {
        co_return;
    }
    // Neither refresh is awaited, so businessLoaded() does not wait for the caches. The local copy
    // of the business is used because this object may be gone by now.
    dropResult(pos.syncProductCache(business->id));
    dropResult(pos.syncVoucherCache(business->id));
    if (self) {
        emit businessLoaded();
        fetchVatSettings(business->id);
    }
}

// The id is taken by value because loadData() does not await this call, and a reference could
// outlive the string.
QCoro::Task<> SaleSession::fetchVatSettings(QString businessId) {
    QPointer<SaleSession> self(this);
    PosService& pos = m_pos;
    try {
        const std::optional<VatSettings> vat = co_await pos.vatSettings(businessId);
        // Without an answer nothing is emitted, so the receiver is not told that VAT is off.
        if (!self || !vat) {
            co_return;
        }
        emit vatLoaded(vat->enabled, vat->rate);
    } catch (...) {
        logDropped("VAT settings");
    }
}

void SaleSession::startTimers() {
    m_syncTimer.start();
    m_shiftTimer.start();
}

void SaleSession::syncTick() {
    // The sale queue's own single flight keeps a sale from being sent twice; skipping the
    // turn also spares a second staff refresh.
    if (m_syncRuns > 0) {
        return;
    }
    trySync();
}

QCoro::Task<> SaleSession::trySync() {
    if (!m_business) {
        co_return;
    }
    QPointer<SaleSession> self(this);
    PosService& pos = m_pos;
    AuthService& auth = m_auth;
    // A counter and not a flag: syncFromMenu() can start a run beside the timer's. With two under
    // way, the first to end leaves 1, and syncTick() still skips its turn.
    ++m_syncRuns;
    try {
        co_await pos.syncOfflineSales();
        const std::int64_t count = co_await pos.getUnsyncedCount();
        if (self) {
            // Published before the staff refresh, so a refresh that fails does not hold back the
            // new count.
            setUnsyncedCount(count);
        }
        const std::optional<StaffInfo> staff = co_await auth.refreshStaffInfo();
        if (self) {
            if (staff) {
                m_staff = staff;
                emit headerChanged();
            } else {
                // Counted down before the signal, whose receiver may end this object, and here
                // because the co_return passes by the countdown at the end.
                --m_syncRuns;
                emit staffWithdrawn();
                co_return;
            }
        }
    } catch (...) {
        logDropped("Background sync");
    }
    // Reached after a caught failure too; otherwise the count would stay above zero and the timer
    // would not sync again.
    if (self) {
        --m_syncRuns;
    }
}

QCoro::Task<> SaleSession::syncFromMenu() {
    QPointer<SaleSession> self(this);
    co_await trySync();
    if (self) {
        emit noticeRequested(tr("Sync complete"), false);
    }
}

QCoro::Task<> SaleSession::refreshCatalog() {
    QPointer<SaleSession> self(this);
    PosService& pos = m_pos;
    emit noticeRequested(tr("Refreshing product catalog..."), false);
    // Stays empty both when the refresh fails and when no business is loaded; either way the error
    // notice is shown.
    std::optional<std::int64_t> count;
    try {
        if (m_business) {
            // Named before the await: GCC 12 mishandles temporaries in a co_await.
            QCoro::Task<std::int64_t> refresh =
                pos.syncProductCache(m_business->id, [self](int percent) {
                    // Progress can arrive after this object is gone, so the callback keeps its own
                    // copy of the guarded pointer.
                    if (self) {
                        emit self->noticeRequested(
                            tr("Refreshing product catalog... %1 %").arg(percent), false);
                    }
                });
            count = co_await std::move(refresh);
        }
    } catch (...) {
        logDropped("Catalogue refresh");
    }
    if (!self) {
        co_return;
    }
    if (count) {
        emit noticeRequested(
            tr("%n products cached for offline use", nullptr, static_cast<int>(*count)), false);
    } else {
        emit noticeRequested(tr("Failed to sync products"), true);
    }
}

void SaleSession::checkShiftEnd() {
    if (!m_staff) {
        return;
    }
    const ShiftClock look = ShiftClock::check(*m_staff, Clock::now().toQDateTime());
    switch (look.verdict) {
        case ShiftClock::Verdict::over:
            // Without the stop, shiftOver() would be emitted again at the next tick.
            m_shiftTimer.stop();
            emit shiftOver();
            break;
        case ShiftClock::Verdict::warn:
            // Several ticks can fall within the warning time; the flag lets only the first one
            // through.
            if (!m_shiftWarningShown) {
                m_shiftWarningShown = true;
                emit shiftWarningDue(look.minutesLeft);
            }
            break;
        case ShiftClock::Verdict::quiet:
            break;
    }
}

QCoro::Task<> SaleSession::logout() {
    try {
        ShiftSession::forget(m_preferences);
        m_auth.logout();
    } catch (...) {
        logDropped("Logout");
    }
    // Reached after a logged failure as well, so the timers stop and the cashier still leaves the
    // screen.
    m_syncTimer.stop();
    m_shiftTimer.stop();
    emit loggedOut();
    // Nothing is awaited here; the co_return is what makes this a coroutine, as its return type
    // needs.
    co_return;
}

void SaleSession::switchTill() {
    emit tillSwitchRequested();
}
