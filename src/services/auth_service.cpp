/*
 * Logs staff in, online first and from cached credentials when the connection is lost, and keeps
 * the session as entries in the preferences store. login() turns from onlineLogin() to
 * offlineLogin() only for a failure that LostConnection accepts; both write the session entries
 * that the getters, the expiry test and refresh() read later. The coroutines get Parts by value
 * instead of reading m_parts. An online login also renews the cached credentials and the approver
 * record, which later offline checks depend on.
 */
#include "services/auth_service.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "backoffice/api_service.h"
#include "backoffice/lost_connection.h"
#include "backoffice/staff_client.h"
#include "platform/clock.h"
#include "platform/config.h"
#include "platform/preference_keys.h"
#include "platform/preferences_store.h"
#include "services/approver_records.h"
#include "utils/failure.h"
#include "utils/failure_pattern.h"
#include "utils/log_categories.h"
#include "utils/timestamp.h"

namespace {

namespace Keys = PreferenceKeys;

// offlineLogin() reports by text: this value means success, and anything else is the refusal that
// login() throws as a Failure.
const QString kOk = QStringLiteral("ok");
const FailurePattern kUnreadableRecord(QT_TRANSLATE_NOOP("Failure",
                                                         "The stored %1 record cannot be read"));

constexpr std::int64_t kMicrosPerMinute = 60'000'000;
constexpr std::int64_t kMicrosPerHour = 60 * kMicrosPerMinute;
constexpr std::int64_t kOnlineSessionMinutes = 480;
constexpr std::int64_t kOfflineSessionHours = 24;

void logLine(const QString& text) {
    qCInfo(authLog).noquote().nospace() << text;
}

// Whole units elapsed since a stored local time text; nothing when it is not a time.
std::optional<std::int64_t> elapsedSince(const QString& timeText, std::int64_t unitMicros) {
    const std::optional<Timestamp> then = Timestamp::parseIso(timeText);
    if (!then) {
        return std::nullopt;
    }
    // The remainder is dropped, so 119 seconds measured in minutes give 1.
    return (Clock::now().microsSinceEpoch() - then->microsSinceEpoch()) / unitMicros;
}

QString jsonText(const JsonMap& value) {
    return QString::fromStdString(value.dump());
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

// A stored session object; nothing when the key is absent. Throws Failure when it is not a
// JSON object.
std::optional<JsonMap> readStoredObject(const PreferencesStore& preferences, const char* key) {
    // An absent key just means no session, while a key that is present must hold an object. Bad
    // JSON parses to a discarded value and missing text becomes null, so both fail the object test
    // below.
    if (!preferences.containsKey(key)) {
        return std::nullopt;
    }
    const std::optional<QString> text = preferences.getString(key);
    JsonMap value = text ? JsonMap::parse(utf8(*text), nullptr, false) : JsonMap();
    if (!value.is_object()) {
        throw Failure(kUnreadableRecord.arg(QString::fromLatin1(key)));
    }
    return value;
}

// Adds the typed step to readStoredObject(), so callers meet the same Failure for broken JSON and
// for fields of the wrong type.
template <typename Record>
std::optional<Record> readStoredRecord(const PreferencesStore& preferences, const char* key) {
    const std::optional<JsonMap> map = readStoredObject(preferences, key);
    if (!map) {
        return std::nullopt;
    }
    try {
        return Record::fromMap(*map);
    } catch (const std::logic_error&) {
        // A stored value of the wrong type is damage to the file, not a programming error.
        throw Failure(kUnreadableRecord.arg(QString::fromLatin1(key)));
    }
}

}  // namespace

// approvers may be null, and then keepApprover() does nothing. Store, client and approvers are
// kept as plain pointers that every copy of Parts shares, so they must outlive the running tasks.
AuthService::AuthService(PreferencesStore& preferences, StaffClient& staffClient,
                         const Config& config, ApproverRecords* approvers)
    : m_parts{&preferences, &staffClient, CachedCredential(preferences), config.loginBudget,
              approvers} {}

QCoro::Task<bool> AuthService::staffLogin(QString businessEmail, QString password,
                                          QString staffName) {
    return login(m_parts, std::move(businessEmail), std::move(password), std::move(staffName));
}

// The password comes before the staff name here and in onlineLogin(), but after it in
// offlineLogin() and cacheCredentials(). All are QString, so swapped arguments would still
// compile.
QCoro::Task<bool> AuthService::login(Parts parts, QString businessEmail, QString password,
                                     QString staffName) {
    // co_await is not allowed inside a catch handler, so the failure is carried out of it before
    // the offline login is awaited.
    std::optional<Failure> caught;
    try {
        co_return co_await onlineLogin(parts, businessEmail, password, staffName);
    } catch (const Failure& failure) {
        caught = failure;
    }
    const QString failureText = caught->toString();
    logLine(QStringLiteral("Caught error: ") + failureText);
    // The choice rests on the text of the failure. Whatever does not read as a lost connection
    // ends the login here, without trying the cached credentials.
    if (!LostConnection::meansLoginOffline(failureText)) {
        throw *caught;
    }
    logLine(QStringLiteral("Network error detected — trying offline login"));
    const QString result = co_await offlineLogin(parts, businessEmail, staffName, password);
    logLine(QStringLiteral("Offline login result: ") + result);
    if (result != kOk) {
        throw Failure(result);
    }
    co_return true;
}

QCoro::Task<bool> AuthService::onlineLogin(Parts parts, QString businessEmail, QString password,
                                           QString staffName) {
    // Worth the whole request limit only when nothing else can answer: past the budget the
    // request times out and the cached credentials answer, as when the connection is lost.
    const ApiService::TimeLimit timeLimit = parts.credential.canAnswer(businessEmail, staffName)
                                                ? ApiService::TimeLimit(parts.loginBudget)
                                                : ApiService::TimeLimit();
    const StaffClient::Login answer =
        co_await parts.staffClient->staffLogin(businessEmail, staffName, password, timeLimit);
    // Both requests are over before the first session entry is written, so a failed login request
    // leaves the stored session as it was.
    const JsonMap stored = co_await withProfile(parts, answer.business, answer.businessId);
    PreferencesStore& preferences = *parts.preferences;
    preferences.setString(Keys::business, jsonText(stored));
    preferences.setString(Keys::staff, jsonText(answer.staff));
    storeLastActivity(preferences);
    // Has to follow the two session writes: cacheCredentials() reads business and staff back from
    // the store and would otherwise cache those of an earlier session, or none.
    co_await cacheCredentials(parts, businessEmail, staffName, password, answer.staff);
    co_await keepApprover(parts, answer.businessId, staffName, password, answer.staff);
    co_return true;
}

// Called once the session is stored. The broad catch also takes in a staff map that fromMap()
// rejects, so a malformed answer costs only the approver record.
QCoro::Task<> AuthService::keepApprover(Parts parts, QString businessId, QString staffName,
                                        QString password, JsonMap staff) {
    if (!parts.approvers) {
        co_return;
    }
    try {
        const StaffInfo info = StaffInfo::fromMap(staff);
        Approver approver{info.id, info.fullName, info.role};
        // Named before the await: GCC 12 mishandles temporaries in a co_await.
        QCoro::Task<> keeping = parts.approvers->keep(businessId, staffName, password, approver);
        co_await std::move(keeping);
    } catch (const std::exception& failure) {
        // The login stands; only an offline approval by this staff member would miss it.
        qCWarning(authLog).noquote().nospace()
            << "Approver record not kept: " << QString::fromUtf8(failure.what());
    }
}

// Gives back the business as answered when there is no profile or the request fails, so the caller
// always has a record to store.
QCoro::Task<JsonMap> AuthService::withProfile(Parts parts, JsonMap business, QString businessId) {
    try {
        const std::optional<StaffClient::Profile> profile =
            co_await parts.staffClient->profile(businessId);
        if (profile) {
            co_return profile->over(business);
        }
    } catch (const Failure&) {
        // The profile only enriches the record; the login stands without it.
    }
    co_return business;
}

QCoro::Task<QString> AuthService::_offlineLogin(QString businessEmail, QString staffName,
                                                QString password) {
    return offlineLogin(m_parts, std::move(businessEmail), std::move(staffName),
                        std::move(password));
}

QCoro::Task<QString> AuthService::offlineLogin(Parts parts, QString businessEmail,
                                               QString staffName, QString password) {
    const CachedCredential::Verdict verdict =
        co_await parts.credential.judge(businessEmail, staffName, password);
    // An empty refusal is what marks acceptance. Returning before the first write means a refused
    // try changes no session entry.
    if (!verdict.refusal.isEmpty()) {
        co_return verdict.refusal;
    }
    PreferencesStore& preferences = *parts.preferences;
    // A part that the verdict does not hold as an object is skipped, and an entry already in the
    // store stays.
    if (verdict.business.is_object()) {
        preferences.setString(Keys::business, jsonText(verdict.business));
    }
    if (verdict.staff.is_object()) {
        preferences.setString(Keys::staff, jsonText(verdict.staff));
    }
    // Moves isSessionExpired() from the limit of 480 minutes to the one of 24 hours.
    preferences.setBool(Keys::offlineSessionActive, true);
    storeLastActivity(preferences);
    // A new verifier has to be made from the typed password, since a digest cannot be turned back
    // into one. It comes last, when the session is already stored.
    if (verdict.legacyDigest) {
        co_await parts.credential.replaceLegacyDigest(password);
    }
    co_return kOk;
}

bool AuthService::_isWithinShift(const QString& now, const QString& start, const QString& end) {
    return CachedCredential::isWithinShift(now, start, end);
}

int AuthService::_timeToSeconds(const QString& time) {
    return CachedCredential::timeToSeconds(time);
}

QCoro::Task<> AuthService::_cacheCredentials(QString businessEmail, QString staffName,
                                             QString password, JsonMap staff) {
    return cacheCredentials(m_parts, std::move(businessEmail), std::move(staffName),
                            std::move(password), std::move(staff));
}

QCoro::Task<> AuthService::cacheCredentials(Parts parts, QString businessEmail, QString staffName,
                                            QString password, JsonMap staff) {
    // The stored copies are cached beside the staff map that was passed in. An absent entry
    // becomes JSON null, while a damaged one throws Failure before anything is written.
    const std::optional<JsonMap> business = readStoredObject(*parts.preferences, Keys::business);
    const std::optional<JsonMap> storedStaff = readStoredObject(*parts.preferences, Keys::staff);
    co_await parts.credential.write(businessEmail, staffName, password, staff,
                                    business.value_or(JsonMap()), storedStaff.value_or(JsonMap()));
}

// Tests only that both entries exist. The session may still have expired, and getCurrentStaff()
// may still throw for an unreadable entry.
bool AuthService::isLoggedIn() const {
    const PreferencesStore& preferences = *m_parts.preferences;
    return preferences.containsKey(Keys::business) && preferences.containsKey(Keys::staff);
}

bool AuthService::isCacheFresh() const {
    return m_parts.credential.isFresh();
}

int AuthService::cacheAgeInDays() const {
    const std::optional<std::int64_t> days = m_parts.credential.ageInDays();
    // -1 stands for an age that cannot be told, so callers must not take it for a very recent
    // record.
    return days ? static_cast<int>(*days) : -1;
}

bool AuthService::hasCachedCredentials() const {
    return m_parts.credential.isPresent();
}

std::optional<CachedCredential::LoginNames> AuthService::cachedLoginNames() const {
    return m_parts.credential.loginNames();
}

bool AuthService::isSessionExpired() const {
    const PreferencesStore& preferences = *m_parts.preferences;
    const bool offline = preferences.getBool(Keys::offlineSessionActive).value_or(false);
    const std::optional<QString> lastActivity = preferences.getString(Keys::lastActivity);
    if (!lastActivity) {
        // Without a stored activity an online session counts as expired and an offline one does
        // not.
        return !offline;
    }
    const std::int64_t unit = offline ? kMicrosPerHour : kMicrosPerMinute;
    const std::optional<std::int64_t> elapsed = elapsedSince(*lastActivity, unit);
    if (!elapsed) {
        throw Failure(
            QStringLiteral(QT_TRANSLATE_NOOP("Failure", "The stored last activity is not a time")));
    }
    // elapsed holds full units, so an online session ends at 481 minutes and an offline one at 25
    // hours; 480 minutes and 59 seconds is still within the limit.
    return *elapsed > (offline ? kOfflineSessionHours : kOnlineSessionMinutes);
}

void AuthService::updateLastActivity() {
    storeLastActivity(*m_parts.preferences);
}

void AuthService::storeLastActivity(PreferencesStore& preferences) {
    preferences.setString(Keys::lastActivity, Clock::now().toIsoText());
}

void AuthService::logout() {
    removeSession(*m_parts.preferences);
}

// Removes the four session entries and nothing else in the store. The offline flag has to go with
// them, or the next session would be timed by the offline limit.
void AuthService::removeSession(PreferencesStore& preferences) {
    for (const char* key :
         {Keys::business, Keys::staff, Keys::lastActivity, Keys::offlineSessionActive}) {
        preferences.remove(key);
    }
}

QCoro::Task<std::optional<StaffInfo>> AuthService::refreshStaffInfo() {
    return refresh(m_parts);
}

QCoro::Task<std::optional<StaffInfo>> AuthService::refresh(Parts parts) {
    PreferencesStore& preferences = *parts.preferences;
    // Read outside the try, so a damaged entry throws Failure to the caller, whereas a failed
    // request further down returns the staff as stored.
    const std::optional<BusinessInfo> business =
        readStoredRecord<BusinessInfo>(preferences, Keys::business);
    const std::optional<StaffInfo> current = readStoredRecord<StaffInfo>(preferences, Keys::staff);
    if (!business || !current) {
        co_return std::nullopt;
    }
    try {
        const std::optional<StaffClient::StaffMember> listed =
            co_await parts.staffClient->staffMember(business->id, current->id);
        // Being absent from the answer does not end the session; only a listing marked inactive
        // does. The caller then gets the same empty result as when nobody was logged in.
        if (!listed) {
            co_return current;
        }
        if (!listed->active) {
            removeSession(preferences);
            co_return std::nullopt;
        }
        // Name and role come from the answer where it has them; the id and shift fields are
        // carried over. The entry is replaced as a whole, so a key not set here is lost, and a new
        // StaffInfo field needs its own line.
        JsonMap staff = JsonMap::object();
        staff["id"] = utf8(current->id);
        staff["full_name"] = utf8(listed->fullName.value_or(current->fullName));
        staff["role"] = utf8(listed->role.value_or(current->role));
        staff["shift_enabled"] = current->shiftEnabled;
        // A missing shift time is written as JSON null, which keeps the key in the record.
        staff["shift_start_time"] =
            current->shiftStartTime ? JsonMap(utf8(*current->shiftStartTime)) : JsonMap();
        staff["shift_end_time"] =
            current->shiftEndTime ? JsonMap(utf8(*current->shiftEndTime)) : JsonMap();
        preferences.setString(Keys::staff, jsonText(staff));
        // Built from the map just stored, so the caller gets what getCurrentStaff() would read
        // next.
        co_return StaffInfo::fromMap(staff);
    } catch (const Failure&) {
        // Retried after the next synchronisation.
    }
    co_return current;
}

// Parses the store on each call instead of holding a copy, so a refresh or logout shows at once.
// Empty means no entry; a damaged entry throws Failure.
std::optional<StaffInfo> AuthService::getCurrentStaff() const {
    return readStoredRecord<StaffInfo>(*m_parts.preferences, Keys::staff);
}

std::optional<BusinessInfo> AuthService::getCurrentBusiness() const {
    return readStoredRecord<BusinessInfo>(*m_parts.preferences, Keys::business);
}

std::optional<QString> AuthService::businessEmail() const {
    try {
        const std::optional<JsonMap> business =
            readStoredObject(*m_parts.preferences, Keys::business);
        // The default iterator only fills the place when there is no business. The condition below
        // tests business first, so that iterator is never compared or read.
        const auto email = business ? business->find("email") : JsonMap::const_iterator();
        if (business && email != business->end() && email->is_string() &&
            !email->get<std::string>().empty()) {
            return QString::fromStdString(email->get<std::string>());
        }
    } catch (const Failure&) {
        // An unreadable record names no e-mail; the cached login may.
    }
    // Also reached when the session entry is absent or its e-mail is empty or not text, so an
    // approval can still ask the back office if the cached login names one.
    return m_parts.credential.businessEmail();
}
