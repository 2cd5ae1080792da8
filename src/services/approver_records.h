#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "models/approval_rules.h"
#include "models/approver.h"

class PreferencesStore;

// The approvers who approved, or logged in online, on this till: one record per business and
// staff name ("dorix_approvers") of each staff member whose role approves some action, with a
// salted Argon2id verifier of the password, so that an approval can be checked while the back
// office cannot be asked. A record answers for as many days as the cached credential does. A view
// over the preferences store: its tasks hold the store, never the view.
class ApproverRecords {
public:
    // What the records say to one approval.
    struct Verdict {
        // Set when the record accepts the name and password.
        std::optional<Approver> approver;
        // Otherwise why not, for the cashier.
        QString refusal;
        // The record is there and fresh, and the password is not its.
        bool wrongPassword = false;
    };

    // rules: whose records are kept.
    ApproverRecords(PreferencesStore& preferences, ApprovalRules rules);

    // A fresh record of this staff name (case counts, blanks around it do not) in the business.
    bool canAnswer(const QString& businessId, const QString& staffName) const;
    // The name and password checked against the records; the password off the interface thread.
    QCoro::Task<Verdict> judge(QString businessId, QString staffName, QString password) const;
    // After the back office has accepted the name and password: writes the staff member's
    // record over any earlier one of the name when their role approves some action, else drops
    // it; drops the records too old to answer either way. The verifier is made off the
    // interface thread.
    QCoro::Task<> keep(QString businessId, QString staffName, QString password,
                       Approver approver) const;
    // Drops the record of the name: the back office no longer lets them approve.
    void forget(const QString& businessId, const QString& staffName) const;

private:
    static QCoro::Task<Verdict> judgeIn(PreferencesStore* preferences, QString businessId,
                                        QString staffName, QString password);
    static QCoro::Task<> keepIn(PreferencesStore* preferences, bool approves, QString businessId,
                                QString staffName, QString password, Approver approver);
    static void forgetIn(PreferencesStore& preferences, const QString& businessId,
                         const QString& staffName);

    PreferencesStore* m_preferences;
    ApprovalRules m_rules;
};
