#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <optional>

#include "models/business_info.h"
#include "models/staff_info.h"
#include "services/cached_credential.h"
#include "utils/json_map.h"

class ApproverRecords;
class PreferencesStore;
class StaffClient;
struct Config;

// Staff login online and offline, the stored session and its expiry. Keeps no state of its
// own: the session lives in the preferences store and the back office is asked through the
// root's staff client, on the one API client whose every request BackOfficeStatus hears. Built
// once, in the composition root. Operations that only touch the store are synchronous, as the
// store is. Its tasks hold the root's objects, never the service, so a login outlives the
// screen that started it.
class AuthService {
public:
    // approvers, when given, keeps a record of every approver who logs in online on this till.
    AuthService(PreferencesStore& preferences, StaffClient& staffClient, const Config& config,
                ApproverRecords* approvers = nullptr);
    AuthService(const AuthService&) = delete;
    AuthService& operator=(const AuthService&) = delete;

    // True on success; otherwise throws Failure with a message for the cashier. Falls back
    // to the cached credentials when the back office cannot be reached, or has not answered
    // within the login budget while the cached credentials can answer this login.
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
    // Whom the cached credentials were written for, to fill in the login form.
    std::optional<CachedCredential::LoginNames> cachedLoginNames() const;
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
    // The e-mail the session's business logs in with: the stored business record's, else the
    // cached login's; nothing when neither is known.
    std::optional<QString> businessEmail() const;

private:
    // What the tasks work with: the root's objects, which outlive every login.
    struct Parts {
        PreferencesStore* preferences;
        StaffClient* staffClient;
        CachedCredential credential;
        std::chrono::milliseconds loginBudget;
        ApproverRecords* approvers;
    };

    static QCoro::Task<bool> login(Parts parts, QString businessEmail, QString password,
                                   QString staffName);
    static QCoro::Task<bool> onlineLogin(Parts parts, QString businessEmail, QString password,
                                         QString staffName);
    static QCoro::Task<JsonMap> withProfile(Parts parts, JsonMap business, QString businessId);
    static QCoro::Task<QString> offlineLogin(Parts parts, QString businessEmail, QString staffName,
                                             QString password);
    static QCoro::Task<> cacheCredentials(Parts parts, QString businessEmail, QString staffName,
                                          QString password, JsonMap staff);
    static QCoro::Task<> keepApprover(Parts parts, QString businessId, QString staffName,
                                      QString password, JsonMap staff);
    static QCoro::Task<std::optional<StaffInfo>> refresh(Parts parts);
    static void storeLastActivity(PreferencesStore& preferences);
    static void removeSession(PreferencesStore& preferences);

    Parts m_parts;
};
