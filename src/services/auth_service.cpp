#include "services/auth_service.h"

#include <QStringList>
#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>

#include "backoffice/answer_fields.h"
#include "backoffice/lost_connection.h"
#include "platform/clock.h"
#include "platform/config.h"
#include "platform/preference_keys.h"
#include "platform/preferences_store.h"
#include "services/auth_password_verifier.h"
#include "utils/failure.h"
#include "utils/log_categories.h"
#include "utils/timestamp.h"

namespace {

namespace Keys = PreferenceKeys;

const QString kOk = QStringLiteral("ok");
const QString kNoCache =
    QStringLiteral("No cached credentials. Please connect to the internet to log in.");
const QString kNoCachedAt =
    QStringLiteral("Unable to verify cached login. Please connect to the internet.");
const QString kCacheExpired = QStringLiteral(
    "Your cached login has expired (older than 3 days). Please connect to the internet to log "
    "in.");
const QString kMismatch = QStringLiteral(
    "Credentials do not match cached login. Please check your details and try again.");
const QString kUnverifiable =
    QStringLiteral("Unable to verify login offline. Please connect to the internet.");

constexpr std::int64_t kMicrosPerMinute = 60'000'000;
constexpr std::int64_t kMicrosPerHour = 60 * kMicrosPerMinute;
constexpr std::int64_t kMicrosPerDay = 24 * kMicrosPerHour;
constexpr std::int64_t kOnlineSessionMinutes = 480;
constexpr std::int64_t kOfflineSessionHours = 24;
constexpr std::int64_t kCacheDays = 3;

void logLine(const QString& text) {
    qCInfo(authLog).noquote().nospace() << text;
}

bool isTrue(const JsonMap& map, const char* key) {
    const auto it = map.find(key);
    return it != map.end() && it->is_boolean() && it->get<bool>();
}

// Whole units elapsed since a stored local time text; nothing when it is not a time.
std::optional<std::int64_t> elapsedSince(const QString& timeText, std::int64_t unitMicros) {
    const std::optional<Timestamp> then = Timestamp::parseIso(timeText);
    if (!then) {
        return std::nullopt;
    }
    return (Clock::now().microsSinceEpoch() - then->microsSinceEpoch()) / unitMicros;
}

// A text value of a stored record: "" when absent or null; a value of another type makes the
// record unreadable.
QString recordText(const JsonMap& record, const char* key) {
    const auto it = record.find(key);
    if (it == record.end() || it->is_null()) {
        return QString();
    }
    if (!it->is_string()) {
        throw Failure(QStringLiteral("The cached login holds a value of the wrong type"));
    }
    return QString::fromStdString(it->get<std::string>());
}

QString jsonText(const JsonMap& value) {
    return QString::fromStdString(value.dump());
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

// The cached-credential record, or nothing when it is absent or cannot be decoded.
std::optional<JsonMap> readCacheRecord(const PreferencesStore& preferences) {
    const std::optional<QString> text = preferences.getString(Keys::cachedCredentials);
    if (!text) {
        return std::nullopt;
    }
    JsonMap record = JsonMap::parse(utf8(*text), nullptr, false);
    if (!record.is_object()) {
        return std::nullopt;
    }
    return record;
}

// Whole days since the record was written; nothing when that cannot be told.
std::optional<std::int64_t> cacheAge(const PreferencesStore& preferences) {
    try {
        const std::optional<JsonMap> record = readCacheRecord(preferences);
        if (!record) {
            return std::nullopt;
        }
        const QString cachedAt = recordText(*record, "cached_at");
        if (cachedAt.isEmpty()) {
            return std::nullopt;
        }
        return elapsedSince(cachedAt, kMicrosPerDay);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

// A stored session object; nothing when the key is absent. Throws Failure when it is not a
// JSON object.
std::optional<JsonMap> readStoredObject(const PreferencesStore& preferences, const char* key) {
    if (!preferences.containsKey(key)) {
        return std::nullopt;
    }
    const std::optional<QString> text = preferences.getString(key);
    JsonMap value = text ? JsonMap::parse(utf8(*text), nullptr, false) : JsonMap();
    if (!value.is_object()) {
        throw Failure(QStringLiteral("The stored ") + QString::fromLatin1(key) +
                      QStringLiteral(" record cannot be read"));
    }
    return value;
}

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
        throw Failure(QStringLiteral("The stored ") + QString::fromLatin1(key) +
                      QStringLiteral(" record cannot be read"));
    }
}

JsonMap valueOrNull(const JsonMap& map, const char* key) {
    const auto it = map.find(key);
    return it == map.end() ? JsonMap() : *it;
}

// The old unsalted digest is accepted once; from then on the record keeps only the new form.
// The login has already succeeded, so a failure here only leaves the old form for the next
// online login to replace.
QCoro::Task<> replaceLegacyDigest(PreferencesStore* preferences, JsonMap record, QString password) {
    try {
        record["password_hash"] = utf8(co_await AuthPasswordVerifier::createOffThread(password));
        preferences->setString(PreferenceKeys::cachedCredentials, jsonText(record));
    } catch (const Failure& failure) {
        logLine(QStringLiteral("Could not replace the old password digest: ") + failure.message());
    }
}

}  // namespace

AuthService::AuthService(PreferencesStore& preferences, const Config& config)
    : m_preferences(&preferences), m_api(std::make_shared<ApiService>(config)) {}

QCoro::Task<bool> AuthService::staffLogin(QString businessEmail, QString password,
                                          QString staffName) {
    return login(*this, std::move(businessEmail), std::move(password), std::move(staffName));
}

QCoro::Task<bool> AuthService::login(AuthService self, QString businessEmail, QString password,
                                     QString staffName) {
    std::optional<Failure> caught;
    try {
        co_return co_await onlineLogin(self, businessEmail, password, staffName);
    } catch (const Failure& failure) {
        caught = failure;
    }
    const QString failureText = caught->toString();
    logLine(QStringLiteral("Caught error: ") + failureText);
    if (!LostConnection::meansLoginOffline(failureText)) {
        throw *caught;
    }
    logLine(QStringLiteral("Network error detected — trying offline login"));
    const QString result = co_await self._offlineLogin(businessEmail, staffName, password);
    logLine(QStringLiteral("Offline login result: ") + result);
    if (result != kOk) {
        throw Failure(result);
    }
    co_return true;
}

QCoro::Task<bool> AuthService::onlineLogin(AuthService self, QString businessEmail,
                                           QString password, QString staffName) {
    JsonMap body = JsonMap::object();
    body["business_email"] = utf8(businessEmail);
    body["staff_name"] = utf8(staffName);
    body["password"] = utf8(password);
    const JsonMap answer = co_await self.m_api->post(QStringLiteral("/auth/staff-login"), body);
    if (!AnswerFields::isSuccess(answer)) {
        const JsonMap error = valueOrNull(answer, "error");
        throw Failure(error.is_string() ? QString::fromStdString(error.get<std::string>())
                                        : QStringLiteral("Login failed"));
    }
    const JsonMap business = valueOrNull(answer, "business");
    const JsonMap staff = valueOrNull(answer, "staff");
    if (!business.is_object() || !staff.is_object()) {
        throw AnswerFields::invalidAnswer();
    }
    const JsonMap stored = co_await withProfile(self, business);
    self.m_preferences->setString(Keys::business, jsonText(stored));
    self.m_preferences->setString(Keys::staff, jsonText(staff));
    self.updateLastActivity();
    co_await self._cacheCredentials(businessEmail, staffName, password, staff);
    co_return true;
}

QCoro::Task<JsonMap> AuthService::withProfile(AuthService self, JsonMap business) {
    try {
        const JsonMap id = valueOrNull(business, "id");
        ApiService::QueryParams params;
        params.append({QStringLiteral("business_id"),
                       id.is_string() ? QString::fromStdString(id.get<std::string>())
                                      : QString::fromStdString(id.dump())});
        const JsonMap answer =
            co_await self.m_api->get(QStringLiteral("/settings/profile"), params);
        const JsonMap profile = valueOrNull(answer, "profile");
        if (!AnswerFields::isSuccess(answer) || !profile.is_object()) {
            co_return business;
        }
        for (const char* key : {"business_address", "phone_number", "contact_person"}) {
            const JsonMap value = valueOrNull(profile, key);
            business[key] = value.is_string() ? value : JsonMap("");
        }
    } catch (const Failure&) {
        // The profile only enriches the record; the login stands without it.
    }
    co_return business;
}

QCoro::Task<QString> AuthService::_offlineLogin(QString businessEmail, QString staffName,
                                                QString password) {
    return offlineLogin(*this, std::move(businessEmail), std::move(staffName), std::move(password));
}

QCoro::Task<QString> AuthService::offlineLogin(AuthService self, QString businessEmail,
                                               QString staffName, QString password) {
    PreferencesStore& preferences = *self.m_preferences;
    if (!preferences.containsKey(Keys::cachedCredentials)) {
        co_return kNoCache;
    }
    try {
        const std::optional<JsonMap> decoded = readCacheRecord(preferences);
        if (!decoded) {
            co_return kUnverifiable;
        }
        const JsonMap& record = *decoded;
        const QString cachedEmail = recordText(record, "business_email").toLower().trimmed();
        const QString cachedStaffName = recordText(record, "staff_name").trimmed();
        const QString verifier = recordText(record, "password_hash");

        const QString cachedAt = recordText(record, "cached_at");
        if (cachedAt.isEmpty()) {
            co_return kNoCachedAt;
        }
        const std::optional<std::int64_t> days = elapsedSince(cachedAt, kMicrosPerDay);
        if (!days) {
            co_return kUnverifiable;
        }
        if (*days > kCacheDays) {
            co_return kCacheExpired;
        }

        if (cachedEmail != businessEmail.toLower().trimmed() ||
            cachedStaffName != staffName.trimmed()) {
            co_return kMismatch;
        }
        const bool passwordMatches =
            co_await AuthPasswordVerifier::verifyOffThread(verifier, password);
        if (!passwordMatches) {
            co_return kMismatch;
        }

        if (isTrue(record, "shift_enabled") && !valueOrNull(record, "shift_start_time").is_null() &&
            !valueOrNull(record, "shift_end_time").is_null()) {
            const QString start = recordText(record, "shift_start_time");
            const QString end = recordText(record, "shift_end_time");
            const QString now = Clock::now().toQDateTime().toString(QStringLiteral("HH:mm"));
            if (!_isWithinShift(now + QStringLiteral(":00"), start, end)) {
                co_return QStringLiteral("You are outside your scheduled shift time (") +
                    start.left(5) + QStringLiteral(" - ") + end.left(5) +
                    QStringLiteral("). Current time: ") + now;
            }
        }

        const JsonMap businessData = valueOrNull(record, "business_data");
        const JsonMap staffData = valueOrNull(record, "staff_data");
        if ((!businessData.is_null() && !businessData.is_object()) ||
            (!staffData.is_null() && !staffData.is_object())) {
            co_return kUnverifiable;
        }
        if (businessData.is_object()) {
            preferences.setString(Keys::business, jsonText(businessData));
        }
        if (staffData.is_object()) {
            preferences.setString(Keys::staff, jsonText(staffData));
        }
        preferences.setBool(Keys::offlineSessionActive, true);
        self.updateLastActivity();

        if (AuthPasswordVerifier::isLegacyDigest(verifier)) {
            co_await replaceLegacyDigest(&preferences, record, password);
        }
        co_return kOk;
    } catch (const std::exception&) {
        co_return kUnverifiable;
    }
}

bool AuthService::_isWithinShift(const QString& now, const QString& start, const QString& end) {
    const int nowSeconds = _timeToSeconds(now);
    const int startSeconds = _timeToSeconds(start);
    const int endSeconds = _timeToSeconds(end);
    if (endSeconds < startSeconds) {
        return nowSeconds >= startSeconds || nowSeconds <= endSeconds;
    }
    return startSeconds <= nowSeconds && nowSeconds <= endSeconds;
}

int AuthService::_timeToSeconds(const QString& time) {
    const QStringList parts = time.split(QLatin1Char(':'));
    if (parts.size() < 2) {
        return 0;
    }
    const auto number = [](const QString& part) {
        bool ok = false;
        const int value = part.toInt(&ok);
        return ok ? value : 0;
    };
    const int seconds = parts.size() > 2 ? number(parts[2]) : 0;
    return number(parts[0]) * 3600 + number(parts[1]) * 60 + seconds;
}

QCoro::Task<> AuthService::_cacheCredentials(QString businessEmail, QString staffName,
                                             QString password, JsonMap staff) {
    return cacheCredentials(*this, std::move(businessEmail), std::move(staffName),
                            std::move(password), std::move(staff));
}

QCoro::Task<> AuthService::cacheCredentials(AuthService self, QString businessEmail,
                                            QString staffName, QString password, JsonMap staff) {
    const QString verifier = co_await AuthPasswordVerifier::createOffThread(password);
    PreferencesStore& preferences = *self.m_preferences;
    const std::optional<JsonMap> business = readStoredObject(preferences, Keys::business);
    const std::optional<JsonMap> storedStaff = readStoredObject(preferences, Keys::staff);
    const JsonMap staffObject = staff.is_object() ? staff : JsonMap::object();

    JsonMap record = JsonMap::object();
    record["business_email"] = utf8(businessEmail.toLower().trimmed());
    record["staff_name"] = utf8(staffName.trimmed());
    record["password_hash"] = utf8(verifier);
    record["cached_at"] = utf8(Clock::now().toIsoText());
    // Absent and null both mean switched off.
    const JsonMap shiftEnabled = valueOrNull(staffObject, "shift_enabled");
    record["shift_enabled"] = shiftEnabled.is_null() ? JsonMap(false) : shiftEnabled;
    record["shift_start_time"] = valueOrNull(staffObject, "shift_start_time");
    record["shift_end_time"] = valueOrNull(staffObject, "shift_end_time");
    record["business_data"] = business ? *business : JsonMap();
    record["staff_data"] = storedStaff ? *storedStaff : JsonMap();
    preferences.setString(Keys::cachedCredentials, jsonText(record));
}

bool AuthService::isLoggedIn() const {
    return m_preferences->containsKey(Keys::business) && m_preferences->containsKey(Keys::staff);
}

bool AuthService::isCacheFresh() const {
    const std::optional<std::int64_t> days = cacheAge(*m_preferences);
    return days && *days <= kCacheDays;
}

int AuthService::cacheAgeInDays() const {
    const std::optional<std::int64_t> days = cacheAge(*m_preferences);
    return days ? static_cast<int>(*days) : -1;
}

bool AuthService::hasCachedCredentials() const {
    return m_preferences->containsKey(Keys::cachedCredentials);
}

bool AuthService::isSessionExpired() const {
    const bool offline = m_preferences->getBool(Keys::offlineSessionActive).value_or(false);
    const std::optional<QString> lastActivity = m_preferences->getString(Keys::lastActivity);
    if (!lastActivity) {
        return !offline;
    }
    const std::int64_t unit = offline ? kMicrosPerHour : kMicrosPerMinute;
    const std::optional<std::int64_t> elapsed = elapsedSince(*lastActivity, unit);
    if (!elapsed) {
        throw Failure(QStringLiteral("The stored last activity is not a time"));
    }
    return *elapsed > (offline ? kOfflineSessionHours : kOnlineSessionMinutes);
}

void AuthService::updateLastActivity() {
    m_preferences->setString(Keys::lastActivity, Clock::now().toIsoText());
}

void AuthService::logout() {
    for (const char* key :
         {Keys::business, Keys::staff, Keys::lastActivity, Keys::offlineSessionActive}) {
        m_preferences->remove(key);
    }
}

QCoro::Task<std::optional<StaffInfo>> AuthService::refreshStaffInfo() {
    return refresh(*this);
}

QCoro::Task<std::optional<StaffInfo>> AuthService::refresh(AuthService self) {
    const std::optional<BusinessInfo> business = self.getCurrentBusiness();
    const std::optional<StaffInfo> current = self.getCurrentStaff();
    if (!business || !current) {
        co_return std::nullopt;
    }
    try {
        ApiService::QueryParams params;
        params.append({QStringLiteral("business_id"), business->id});
        const JsonMap answer = co_await self.m_api->get(QStringLiteral("/staff"), params);
        const JsonMap list = valueOrNull(answer, "staff");
        if (!AnswerFields::isSuccess(answer) || !list.is_array()) {
            co_return current;
        }
        for (const JsonMap& entry : list) {
            const JsonMap id = entry.is_object() ? valueOrNull(entry, "id") : JsonMap();
            if (!id.is_string() || QString::fromStdString(id.get<std::string>()) != current->id) {
                continue;
            }
            const JsonMap active = valueOrNull(entry, "is_active");
            if ((active.is_boolean() && !active.get<bool>()) ||
                (active.is_number() && active.get<double>() == 0)) {
                self.logout();
                co_return std::nullopt;
            }
            const JsonMap fullName = valueOrNull(entry, "full_name");
            const JsonMap role = valueOrNull(entry, "role");
            JsonMap staff = JsonMap::object();
            staff["id"] = utf8(current->id);
            staff["full_name"] = fullName.is_string() ? fullName : JsonMap(utf8(current->fullName));
            staff["role"] = role.is_string() ? role : JsonMap(utf8(current->role));
            staff["shift_enabled"] = current->shiftEnabled;
            staff["shift_start_time"] =
                current->shiftStartTime ? JsonMap(utf8(*current->shiftStartTime)) : JsonMap();
            staff["shift_end_time"] =
                current->shiftEndTime ? JsonMap(utf8(*current->shiftEndTime)) : JsonMap();
            self.m_preferences->setString(Keys::staff, jsonText(staff));
            co_return StaffInfo::fromMap(staff);
        }
    } catch (const Failure&) {
        // Retried after the next synchronisation.
    }
    co_return current;
}

std::optional<StaffInfo> AuthService::getCurrentStaff() const {
    return readStoredRecord<StaffInfo>(*m_preferences, Keys::staff);
}

std::optional<BusinessInfo> AuthService::getCurrentBusiness() const {
    return readStoredRecord<BusinessInfo>(*m_preferences, Keys::business);
}
