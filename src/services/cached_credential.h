#pragma once

#include <QCoroTask>
#include <QString>
#include <cstdint>
#include <optional>

#include "utils/json_map.h"

class PreferencesStore;

// The credential record of the last online login ("dorix_cached_credentials"), with which that
// login can be repeated offline for three whole days. It keeps a salted Argon2id verifier of
// the password (auth_password_verifier), never the password. A view over the preferences
// store: it holds nothing in memory, and its tasks hold the store, never the view, so a task
// may outlive the view that started it.
class CachedCredential {
public:
    // What the record says to one login.
    struct Verdict {
        // Empty when the record lets the login in; otherwise why not, for the cashier.
        QString refusal;
        // The business and staff records kept with it; null when it holds none.
        JsonMap business;
        JsonMap staff;
        // The password matched the old unsalted digest, which replaceLegacyDigest replaces.
        bool legacyDigest = false;
    };

    // Whom the record was written for, to fill in the login form.
    struct LoginNames {
        QString businessEmail;
        QString staffName;
    };

    // How many whole days a record answers for after the online login that wrote it.
    static constexpr std::int64_t freshDays = 3;

    explicit CachedCredential(PreferencesStore& preferences);

    bool isPresent() const;
    // Nothing when there is no record that can be decoded; a name that is not text reads as "".
    std::optional<LoginNames> loginNames() const;
    // Whole days since the record was written; nothing when there is no usable record.
    std::optional<std::int64_t> ageInDays() const;
    // At most three whole days old.
    bool isFresh() const;
    // A fresh record of this e-mail and staff name: the record can answer this login without
    // the back office. The password is not looked at.
    bool canAnswer(const QString& businessEmail, const QString& staffName) const;
    // The e-mail of the last online login, as the record keeps it; nothing without one.
    std::optional<QString> businessEmail() const;

    // The login checked against the record, in the order of the cashier's messages. The
    // password is checked off the interface thread.
    QCoro::Task<Verdict> judge(QString businessEmail, QString staffName, QString password) const;
    // Replaces the record. loginStaff is the login answer's staff object (null when none);
    // business and staff are the session's records as just stored (null when none). The
    // verifier is made off the interface thread.
    QCoro::Task<> write(QString businessEmail, QString staffName, QString password,
                        JsonMap loginStaff, JsonMap business, JsonMap staff) const;
    // Replaces an old digest that the password matches by a verifier of it. Called once the
    // login has succeeded, so a failure only leaves the old digest for the next online login
    // to replace.
    QCoro::Task<> replaceLegacyDigest(QString password) const;

    // Both ends count as inside; an end before the start is an overnight window.
    static bool isWithinShift(const QString& now, const QString& start, const QString& end);
    // "HH:MM" or "HH:MM:SS" as seconds since midnight; unreadable parts count as 0.
    static int timeToSeconds(const QString& time);

private:
    static QCoro::Task<Verdict> judgeIn(PreferencesStore* preferences, QString businessEmail,
                                        QString staffName, QString password);
    static QCoro::Task<> writeIn(PreferencesStore* preferences, QString businessEmail,
                                 QString staffName, QString password, JsonMap loginStaff,
                                 JsonMap business, JsonMap staff);
    static QCoro::Task<> replaceLegacyDigestIn(PreferencesStore* preferences, QString password);

    PreferencesStore* m_preferences;
};
