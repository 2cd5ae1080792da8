#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <optional>

#include "models/business_info.h"
#include "models/staff_info.h"
#include "sale/shift_session.h"
#include "services/journal_service.h"

class AuthService;
class PosService;
class PreferencesStore;

// A visit of the sale screen around the sales themselves: who sells at which till and shift,
// the VAT settings, the background synchronisation every 30 seconds, the shift clock every 60
// seconds, and the two ways out (logout and switching the till). "If shown" means this object
// still exists when an awaited call returns.
class SaleSession : public QObject {
    Q_OBJECT

public:
    struct Services {
        AuthService& auth;
        PosService& pos;
        PreferencesStore& preferences;
    };

    explicit SaleSession(Services services, QObject* parent = nullptr);

    const std::optional<BusinessInfo>& business() const { return m_business; }
    const std::optional<StaffInfo>& staff() const { return m_staff; }
    const ShiftSession& shift() const { return m_shift; }
    std::int64_t unsyncedCount() const { return m_unsyncedCount; }
    // Who works where now, as the journal's entries name it.
    JournalService::Origin journalOrigin() const;

    void setUnsyncedCount(std::int64_t count);

    // Loads the session, refreshes the caches in the background and reads the VAT settings.
    QCoro::Task<> loadData();
    QCoro::Task<> fetchVatSettings(QString businessId);
    void startTimers();
    // One background synchronisation; failures are dropped.
    QCoro::Task<> trySync();
    // The sync timer's turn: skipped while a synchronisation is still running.
    void syncTick();
    // "Sync Offline Sales": a synchronisation, then "Sync complete".
    QCoro::Task<> syncFromMenu();
    // "Refresh Product Catalog": its progress in the notice while it runs, then the count.
    QCoro::Task<> refreshCatalog();
    void checkShiftEnd();
    QCoro::Task<> logout();
    void switchTill();

    QTimer& syncTimer() { return m_syncTimer; }
    QTimer& shiftTimer() { return m_shiftTimer; }

signals:
    // Business, staff, till or the queued count changed.
    void headerChanged();
    // The session has loaded the business, with the staff record as it was then: what the
    // customer is shown of them.
    void businessLoaded();
    void vatLoaded(bool enabled, double rate);
    void shiftWarningDue(qint64 minutesLeft);
    void shiftOver();
    // The session ended on this terminal: the cashier goes back to the login.
    void loggedOut();
    // The back office no longer lets the staff member sell: the session is to end.
    void staffWithdrawn();
    void tillSwitchRequested();
    void noticeRequested(const QString& text, bool isError);

private:
    AuthService& m_auth;
    PosService& m_pos;
    PreferencesStore& m_preferences;

    std::optional<BusinessInfo> m_business;
    std::optional<StaffInfo> m_staff;
    ShiftSession m_shift;
    std::int64_t m_unsyncedCount = 0;
    bool m_shiftWarningShown = false;
    int m_syncRuns = 0;
    QTimer m_syncTimer;
    QTimer m_shiftTimer;
};
