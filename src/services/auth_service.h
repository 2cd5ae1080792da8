#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

#include "backoffice/api_service.h"
#include "models/business_info.h"
#include "models/staff_info.h"
#include "utils/json_map.h"

class PreferencesStore;
struct Config;

// Staff login online and offline, the stored session and its expiry. Keeps no state of its
// own: every instance reads and writes the preferences store, so screens make their own.
// Operations that only touch the store are synchronous, as the store is. Copies share the
// store and the client, which lets a running login outlive the instance that started it.
class AuthService {
public:
    AuthService(PreferencesStore& preferences, const Config& config);

    // True on success; otherwise throws Failure with a message for the cashier. Falls back
    // to the cached credentials when the back office cannot be reached.
    QCoro::Task<bool> staffLogin(QString businessEmail, QString password, QString staffName);

    // "ok", or the message saying why the cached credentials do not allow the login. The
    // password check runs off the interface thread.
    QCoro::Task<QString> _offlineLogin(QString businessEmail, QString staffName, QString password);
    // Both ends count as inside; an end before the start is an overnight window.
    static bool _isWithinShift(const QString& now, const QString& start, const QString& end);
    // "HH:MM" or "HH:MM:SS" as seconds since midnight; unreadable parts count as 0.
    static int _timeToSeconds(const QString& time);
    // Replaces the cached-credential record; staff is the login answer's staff object or null.
    // The password verifier is made off the interface thread.
    QCoro::Task<> _cacheCredentials(QString businessEmail, QString staffName, QString password,
                                    JsonMap staff);

    bool isLoggedIn() const;
    bool isCacheFresh() const;
    // Whole days since the record was written; -1 when there is no usable record.
    int cacheAgeInDays() const;
    bool hasCachedCredentials() const;
    // Throws Failure when the stored last activity is not a time.
    bool isSessionExpired() const;
    void updateLastActivity();
    void logout();

    // Reloads the staff member from the back office; logs out and gives nothing when they
    // have been deactivated. Network failures leave the stored staff as it was.
    QCoro::Task<std::optional<StaffInfo>> refreshStaffInfo();
    // Throw Failure when the stored record cannot be read.
    std::optional<StaffInfo> getCurrentStaff() const;
    std::optional<BusinessInfo> getCurrentBusiness() const;

private:
    // The coroutines hold their own copy of the service, never `this`.
    static QCoro::Task<bool> login(AuthService self, QString businessEmail, QString password,
                                   QString staffName);
    static QCoro::Task<bool> onlineLogin(AuthService self, QString businessEmail, QString password,
                                         QString staffName);
    static QCoro::Task<JsonMap> withProfile(AuthService self, JsonMap business);
    static QCoro::Task<QString> offlineLogin(AuthService self, QString businessEmail,
                                             QString staffName, QString password);
    static QCoro::Task<> cacheCredentials(AuthService self, QString businessEmail,
                                          QString staffName, QString password, JsonMap staff);
    static QCoro::Task<std::optional<StaffInfo>> refresh(AuthService self);

    PreferencesStore* m_preferences;
    std::shared_ptr<ApiService> m_api;
};
