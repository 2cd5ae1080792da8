/*
 * Keeps the approver records as one JSON array under a single preference key and checks names and
 * passwords against it. keep() writes a record after a sign-in was accepted elsewhere; canAnswer()
 * and judge() find one by business and trimmed staff name and want it fresh. A change reads the
 * whole list, rebuilds it and writes it back without a wait in between, so tasks taking turns on
 * one thread do not overwrite each other's records. Hashing the password is the only step that
 * suspends.
 */
#include "services/approver_records.h"

#include <QtGlobal>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/clock.h"
#include "platform/preference_keys.h"
#include "platform/preferences_store.h"
#include "services/auth_password_verifier.h"
#include "services/cached_credential.h"
#include "utils/failure_pattern.h"
#include "utils/json_map.h"
#include "utils/timestamp.h"

namespace {

namespace Keys = PreferenceKeys;

const FailurePattern kNeverSeen(QT_TRANSLATE_NOOP(
    "Failure",
    "%1 has not approved or logged in online on this till in the last 3 days. The approval "
    "needs the back office."));
const FailurePattern kStale(QT_TRANSLATE_NOOP(
    "Failure",
    "The approval record of %1 on this till is older than 3 days. The approval needs the back "
    "office."));
const char* const kWrongPassword =
    QT_TRANSLATE_NOOP("Failure", "Wrong staff name or password for an approval");
const char* const kUnreadable = QT_TRANSLATE_NOOP(
    "Failure",
    "The approval records of this till cannot be read. The approval needs the back "
    "office.");

constexpr std::int64_t kMicrosPerDay = 24LL * 60 * 60 * 1'000'000;

std::string utf8(const QString& text) {
    return text.toStdString();
}

// A missing key and a value of another type both read as an empty string, so callers test for
// empty text instead of handling errors.
QString textOf(const JsonMap& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                                 : QString();
}

// Every record kept; empty when there are none or the text is not a list.
JsonMap readList(const PreferencesStore& preferences) {
    const std::optional<QString> text = preferences.getString(Keys::approvers);
    if (!text) {
        return JsonMap::array();
    }
    // With exceptions turned off, parse returns a discarded value for bad JSON. That is not an
    // array, so damaged text reads as no records and the next record kept replaces it.
    JsonMap list = JsonMap::parse(utf8(*text), nullptr, false);
    return list.is_array() ? list : JsonMap::array();
}

void writeList(PreferencesStore& preferences, const JsonMap& list) {
    preferences.setString(Keys::approvers, QString::fromStdString(list.dump()));
}

// Only the name asked for is trimmed here, so the stored one must already be trimmed, which
// keepIn() sees to.
bool isRecordOf(const JsonMap& record, const QString& businessId, const QString& staffName) {
    return record.is_object() && textOf(record, "business_id") == businessId &&
           textOf(record, "staff_name") == staffName.trimmed();
}

// Whole days since the record was written; nothing when that cannot be told.
std::optional<std::int64_t> ageInDays(const JsonMap& record) {
    const std::optional<Timestamp> cachedAt = Timestamp::parseIso(textOf(record, "cached_at"));
    if (!cachedAt) {
        return std::nullopt;
    }
    // Integer division counts full days: 2 days and 23 hours give 2.
    return (Clock::now().microsSinceEpoch() - cachedAt->microsSinceEpoch()) / kMicrosPerDay;
}

// A record whose time cannot be read is never fresh. The limit is inclusive and in full days, so a
// record answers until its day count exceeds freshDays.
bool isFresh(const JsonMap& record) {
    const std::optional<std::int64_t> days = ageInDays(record);
    return days && *days <= CachedCredential::freshDays;
}

// Returns a copy, since the parsed list lives only as long as the loop. The first match wins;
// keepIn() removes every earlier match before it adds a record, so it leaves one per business and
// name.
std::optional<JsonMap> recordOf(const PreferencesStore& preferences, const QString& businessId,
                                const QString& staffName) {
    for (const JsonMap& record : readList(preferences)) {
        if (isRecordOf(record, businessId, staffName)) {
            return record;
        }
    }
    return std::nullopt;
}

// wrongPassword stays false unless the caller sets it, because ApprovalService counts a try
// towards its slow-down on that flag alone.
ApproverRecords::Verdict refused(QString refusal, bool wrongPassword = false) {
    return ApproverRecords::Verdict{std::nullopt, std::move(refusal), wrongPassword};
}

}  // namespace

ApproverRecords::ApproverRecords(PreferencesStore& preferences, ApprovalRules rules)
    : m_preferences(&preferences), m_rules(std::move(rules)) {}

// Looks at presence and age only; judge() may still refuse the same record as unreadable or for
// its password.
bool ApproverRecords::canAnswer(const QString& businessId, const QString& staffName) const {
    const std::optional<JsonMap> record = recordOf(*m_preferences, businessId, staffName);
    return record && isFresh(*record);
}

QCoro::Task<ApproverRecords::Verdict> ApproverRecords::judge(QString businessId, QString staffName,
                                                             QString password) const {
    return judgeIn(m_preferences, std::move(businessId), std::move(staffName), std::move(password));
}

// Refuses in the order never seen, stale, unreadable, wrong password, so the costly hash runs only
// for a record that could accept.
QCoro::Task<ApproverRecords::Verdict> ApproverRecords::judgeIn(PreferencesStore* preferences,
                                                               QString businessId,
                                                               QString staffName,
                                                               QString password) {
    const QString name = staffName.trimmed();
    const std::optional<JsonMap> record = recordOf(*preferences, businessId, name);
    if (!record) {
        co_return refused(kNeverSeen.arg(name));
    }
    if (!isFresh(*record)) {
        co_return refused(kStale.arg(name));
    }
    const QString verifier = textOf(*record, "password_hash");
    const QString id = textOf(*record, "staff_id");
    // Without this test an empty verifier would fail as a mismatch, and a damaged record would
    // count as a wrong password.
    if (verifier.isEmpty() || id.isEmpty()) {
        co_return refused(QString::fromUtf8(kUnreadable));
    }
    const bool matches = co_await AuthPasswordVerifier::verifyOffThread(verifier, password);
    if (!matches) {
        co_return refused(QString::fromUtf8(kWrongPassword), true);
    }
    // Name and role are those of the last accepted online sign-in, since keepIn() is what writes
    // them.
    co_return Verdict{Approver{id, textOf(*record, "full_name"), textOf(*record, "role")},
                      QString(), false};
}

QCoro::Task<> ApproverRecords::keep(QString businessId, QString staffName, QString password,
                                    Approver approver) const {
    // The rules are consulted before the coroutine starts, because keepIn() receives only the
    // store and this answer, not the view's m_rules.
    const bool approves = m_rules.approvesAnything(approver.role);
    return keepIn(m_preferences, approves, std::move(businessId), std::move(staffName),
                  std::move(password), std::move(approver));
}

QCoro::Task<> ApproverRecords::keepIn(PreferencesStore* preferences, bool approves,
                                      QString businessId, QString staffName, QString password,
                                      Approver approver) {
    // Someone whose role approves nothing needs no verifier, so the hash is skipped and an earlier
    // record, perhaps from another role, is removed.
    if (!approves) {
        forgetIn(*preferences, businessId, staffName);
        co_return;
    }
    const QString verifier = co_await AuthPasswordVerifier::createOffThread(password);
    // Read after the wait: another approval meanwhile may have written a record of its own.
    JsonMap kept = JsonMap::array();
    for (const JsonMap& record : readList(*preferences)) {
        // Leaves out any earlier record of this name, which the new one replaces, and with it
        // stale records, records without a readable time and entries that are not objects.
        if (record.is_object() && isFresh(record) && !isRecordOf(record, businessId, staffName)) {
            kept.push_back(record);
        }
    }
    JsonMap record = JsonMap::object();
    record["business_id"] = utf8(businessId);
    record["staff_name"] = utf8(staffName.trimmed());
    record["staff_id"] = utf8(approver.id);
    record["full_name"] = utf8(approver.fullName);
    record["role"] = utf8(approver.role);
    record["password_hash"] = utf8(verifier);
    // The record's age counts from this moment, and ageInDays() has to be able to parse the text
    // written here.
    record["cached_at"] = utf8(Clock::now().toIsoText());
    kept.push_back(std::move(record));
    writeList(*preferences, kept);
}

void ApproverRecords::forget(const QString& businessId, const QString& staffName) const {
    forgetIn(*m_preferences, businessId, staffName);
}

void ApproverRecords::forgetIn(PreferencesStore& preferences, const QString& businessId,
                               const QString& staffName) {
    JsonMap kept = JsonMap::array();
    bool found = false;
    for (const JsonMap& record : readList(preferences)) {
        if (isRecordOf(record, businessId, staffName)) {
            found = true;
        } else {
            kept.push_back(record);
        }
    }
    // Writing only when something was removed leaves the stored text untouched for an unknown
    // name, also when that text could not be read as a list.
    if (found) {
        writeList(preferences, kept);
    }
}
