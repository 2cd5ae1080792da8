/*
 * Runs the session around the sales: it loads business, staff, shift and VAT settings, then keeps
 * the offline queue, staff record and product cache current, watches for the end of the shift and
 * logs out. What _loadData stores is tested by the later steps: without a business the sync
 * returns at once, and without staff the shift check does. Changes go out as signals, and errors
 * in background work end as a console line. Work that may outlast the screen holds the service by
 * shared pointer.
 */
#include <QPointer>
#include <exception>
#include <iostream>

#include "platform/clock.h"
#include "platform/preference_keys.h"
#include "platform/preferences_store.h"
#include "screens/pos/pos_failure_text.h"
#include "screens/pos/pos_sale_state.h"
#include "screens/pos/pos_shift_clock.h"
#include "services/api_service.h"
#include "services/pos_service.h"
#include "stores/cart_store.h"
#include "utils/constants.h"
#include "utils/number_text.h"

namespace {

// Background work fails silently; the console keeps a line for the IT person.
void logDropped(const char* what) {
    // Call this from inside a catch block: it describes the exception being handled, and outside a
    // handler there is none.
    std::cerr << "[POS] " << what
              << " failed: " << failureText(std::current_exception()).toStdString() << '\n';
}

// Holds the service for as long as the refresh runs: the screen may be gone before it ends.
QCoro::Task<> dropResult([[maybe_unused]] std::shared_ptr<PosService> pos,
                         QCoro::Task<std::int64_t> task) {
    // Nobody awaits this task, so an exception that left it would reach no one. It is caught and
    // logged here.
    try {
        co_await std::move(task);
    } catch (...) {
        logDropped("Cache refresh");
    }
}

}  // namespace

// Business and staff are also kept in locals, because the cache refreshes and the cart store
// update below run even when this object has gone during the await.
QCoro::Task<> PosSaleState::_loadData() {
    QPointer<PosSaleState> self(this);
    const std::shared_ptr<PosService> pos = m_posService;
    CartStore& cartStore = m_cartStore;
    std::optional<BusinessInfo> business;
    std::optional<StaffInfo> staff;
    std::int64_t unsynced = 0;
    try {
        // Read before the await that may fail: if counting the queue throws, the business and
        // staff found here are still used, with a count of 0.
        business = m_auth.getCurrentBusiness();
        staff = m_auth.getCurrentStaff();
        unsynced = co_await pos->getUnsyncedCount();
    } catch (...) {
        logDropped("Loading the session");
    }
    if (self) {
        m_business = business;
        m_staff = staff;
        m_unsyncedCount = unsynced;
        m_shiftId = m_preferences.getString(PreferenceKeys::shiftId);
        m_tillId = m_preferences.getString(PreferenceKeys::tillId);
        m_tillName = m_preferences.getString(PreferenceKeys::tillName);
        // A missing or unreadable opening float counts as 0.
        m_openingFloat =
            parseDecimal(m_preferences.getString(PreferenceKeys::shiftFloat).value_or(QString()))
                .value_or(0.0);
        emit headerChanged();
        emit totalsChanged();
        emit paymentChanged();
    }
    if (!business) {
        co_return;
    }
    // Started but not awaited, so both refreshes run side by side and the rest of the loading does
    // not wait for them.
    dropResult(pos, pos->syncProductCache(business->id));
    dropResult(pos, pos->syncVoucherCache(business->id));
    // Not guarded by self, so the cart store must outlive this object.
    cartStore.setBusinessInfo(business->businessName,
                              staff ? std::optional<QString>(staff->fullName) : std::nullopt,
                              AppConstants::currencySymbol(business->currency));
    if (self) {
        _fetchVatSettings(business->id);
    }
}

// The id is taken by value because the caller passes one from its own frame, which may end before
// the request does.
QCoro::Task<> PosSaleState::_fetchVatSettings(QString businessId) {
    QPointer<PosSaleState> self(this);
    ApiService& api = m_api;
    try {
        ApiService::QueryParams params;
        params.append({QStringLiteral("business_id"), businessId});
        const JsonMap answer = co_await api.get(QStringLiteral("/business/vat"), params);
        // The type is tested first because value() throws on anything but an object. The
        // comparison is with a JSON boolean, so 1 or the text "true" does not count as success,
        // and the settings in force stay as they are.
        if (!self || !answer.is_object() || answer.value("success", JsonMap()) != true) {
            co_return;
        }
        const auto rate = answer.find("vat_rate");
        m_vatEnabled = answer.value("vat_enabled", JsonMap()) == true;
        m_vatRate = rate != answer.end() && rate->is_number() ? rate->get<double>() : 0.0;
        emit totalsChanged();
        emit paymentChanged();
        // Totals already in the cart store were worked out with the previous VAT settings, so they
        // are sent again.
        _updateCartStore();
    } catch (...) {
        logDropped("VAT settings");
    }
}

void PosSaleState::_startSyncTimer() {
    m_syncTimer.start();
}

void PosSaleState::_startShiftTimer() {
    m_shiftTimer.start();
}

void PosSaleState::syncTick() {
    // The sale queue's own single flight keeps a sale from being sent twice; skipping the
    // turn also spares a second staff refresh.
    if (m_syncRuns > 0) {
        return;
    }
    _trySync();
}

// Sends the queued sales first, then counts what is left, then refreshes the staff record. A
// refresh that returns no staff logs out, whereas one that throws is logged and leaves the session
// open.
QCoro::Task<> PosSaleState::_trySync() {
    if (!m_business) {
        co_return;
    }
    QPointer<PosSaleState> self(this);
    const std::shared_ptr<PosService> pos = m_posService;
    // A copy, so the staff refresh can finish even if this object, and m_auth with it, goes during
    // the await.
    AuthService auth = m_auth;
    // A counter and not a flag, because syncFromMenu starts a run without looking at it, so two
    // may overlap. The timer's turn is skipped until all have ended.
    ++m_syncRuns;
    try {
        co_await pos->syncOfflineSales();
        const std::int64_t count = co_await pos->getUnsyncedCount();
        if (self) {
            m_unsyncedCount = count;
            emit headerChanged();
        }
        const std::optional<StaffInfo> staff = co_await auth.refreshStaffInfo();
        if (self) {
            if (staff) {
                m_staff = staff;
                emit headerChanged();
            } else {
                // Lowered here because this path returns before the decrement at the end. It comes
                // before the logout, whose route change may end the screen.
                --m_syncRuns;
                co_await _logout();
                co_return;
            }
        }
    } catch (...) {
        logDropped("Background sync");
    }
    if (self) {
        --m_syncRuns;
    }
}

QCoro::Task<> PosSaleState::syncFromMenu() {
    QPointer<PosSaleState> self(this);
    co_await _trySync();
    if (self) {
        _showNotice(QStringLiteral("Sync complete"));
    }
}

QCoro::Task<> PosSaleState::refreshCatalog() {
    QPointer<PosSaleState> self(this);
    const std::shared_ptr<PosService> pos = m_posService;
    _showNotice(QStringLiteral("Refreshing product catalog..."));
    // Stays empty both without a business and after an exception, and both lead to the failure
    // notice. A count of 0 is still a success.
    std::optional<std::int64_t> count;
    try {
        if (m_business) {
            count = co_await pos->syncProductCache(m_business->id);
        }
    } catch (...) {
        logDropped("Catalogue refresh");
    }
    if (!self) {
        co_return;
    }
    if (count) {
        _showNotice(QString::number(*count) + QStringLiteral(" products cached for offline use"));
    } else {
        _showNotice(QStringLiteral("Failed to sync products"), true);
    }
}

void PosSaleState::_checkShiftEnd() {
    if (!m_staff) {
        return;
    }
    const PosShiftClock look = PosShiftClock::check(*m_staff, Clock::now().toQDateTime());
    switch (look.verdict) {
        case PosShiftClock::Verdict::over:
            // Without this the timer would announce the end of the shift again at each tick.
            m_shiftTimer.stop();
            emit shiftOver();
            break;
        case PosShiftClock::Verdict::warn:
            // The check repeats while the warning period lasts; the flag lets the warning out
            // once.
            if (!m_shiftWarningShown) {
                m_shiftWarningShown = true;
                emit shiftWarningDue(look.minutesLeft);
            }
            break;
        case PosShiftClock::Verdict::quiet:
            break;
    }
}

// Nothing is awaited in here, so the body runs to its end during the call, and the timers can be
// used without checking self first.
QCoro::Task<> PosSaleState::_logout() {
    QPointer<PosSaleState> self(this);
    AuthService auth = m_auth;
    try {
        for (const char* key :
             {PreferenceKeys::shiftId, PreferenceKeys::shiftOpenedAt, PreferenceKeys::shiftFloat,
              PreferenceKeys::tillId, PreferenceKeys::tillName, PreferenceKeys::tillNumber}) {
            m_preferences.remove(QString::fromLatin1(key));
        }
        auth.logout();
    } catch (...) {
        logDropped("Logout");
    }
    // Stopped before the route change, so no later tick syncs or checks the shift for a session
    // that has ended.
    m_syncTimer.stop();
    m_shiftTimer.stop();
    if (self) {
        emit routeRequested(QStringLiteral("/login"));
    }
    co_return;
}

void PosSaleState::_switchTill() {
    emit routeRequested(QStringLiteral("/till"));
}
