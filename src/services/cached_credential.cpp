/*
 * Keeps the last online login as one JSON text in the preferences store and decides from it
 * whether a later login may go ahead without the back office. Writing makes the password verifier
 * first, then stores the whole record in one step. Judging decodes a copy and goes through age,
 * names, password and shift, stopping at the first refusal. The quick queries decode the record
 * anew on each call and turn unreadable data into false or nothing. The public task methods hand
 * the store pointer and their arguments to static coroutines, which therefore need the store but
 * not this object.
 */
#include "services/cached_credential.h"

#include <QStringList>
#include <exception>
#include <string>
#include <utility>

#include "platform/clock.h"
#include "platform/preference_keys.h"
#include "platform/preferences_store.h"
#include "services/auth_password_verifier.h"
#include "utils/failure.h"
#include "utils/failure_pattern.h"
#include "utils/log_categories.h"
#include "utils/timestamp.h"

namespace {

namespace Keys = PreferenceKeys;

// QT_TRANSLATE_NOOP marks these texts for the translation tools and yields them unchanged, so the
// constants hold the source text and a translation has to be looked up later under the "Failure"
// context.
const QString kNoCache = QStringLiteral(QT_TRANSLATE_NOOP(
    "Failure", "No cached credentials. Please connect to the internet to log in."));
const QString kNoCachedAt = QStringLiteral(
    QT_TRANSLATE_NOOP("Failure", "Unable to verify cached login. Please connect to the internet."));
const QString kCacheExpired = QStringLiteral(
    QT_TRANSLATE_NOOP("Failure",
                      "Your cached login has expired (older than 3 days). Please connect to the "
                      "internet to log in."));
const QString kMismatch = QStringLiteral(QT_TRANSLATE_NOOP(
    "Failure", "Credentials do not match cached login. Please check your details and try again."));
const QString kUnverifiable = QStringLiteral(QT_TRANSLATE_NOOP(
    "Failure", "Unable to verify login offline. Please connect to the internet."));
// outsideShift fills the places in this order: shift start, shift end, current time.
const FailurePattern kOutsideShift(QT_TRANSLATE_NOOP(
    "Failure", "You are outside your scheduled shift time (%1 - %2). Current time: %3"));

// The LL suffix makes the product 64-bit: a day is 86,400,000,000 microseconds, more than a 32-bit
// int holds.
constexpr std::int64_t kMicrosPerDay = 24LL * 60 * 60 * 1'000'000;
constexpr std::int64_t kFreshDays = CachedCredential::freshDays;

std::string utf8(const QString& text) {
    return text.toStdString();
}

// Makes an absent key and a stored null look the same to the callers, and returns a copy that does
// not depend on the map.
JsonMap valueOrNull(const JsonMap& map, const char* key) {
    const auto it = map.find(key);
    return it == map.end() ? JsonMap() : *it;
}

// The type is tested before the value is taken, so a number or a text such as "true" counts as
// false instead of throwing.
bool isTrue(const JsonMap& map, const char* key) {
    const auto it = map.find(key);
    return it != map.end() && it->is_boolean() && it->get<bool>();
}

// A text value of the record: "" when absent or null; a value of another type makes the
// record unreadable.
QString recordText(const JsonMap& record, const char* key) {
    // The Failure thrown below for a wrong type is turned into a refusal, false or nothing by the
    // public operations that read through here.
    const auto it = record.find(key);
    if (it == record.end() || it->is_null()) {
        return QString();
    }
    if (!it->is_string()) {
        throw Failure(QStringLiteral(
            QT_TRANSLATE_NOOP("Failure", "The cached login holds a value of the wrong type")));
    }
    return QString::fromStdString(it->get<std::string>());
}

// The record, or nothing when it is absent or cannot be decoded.
std::optional<JsonMap> readRecord(const PreferencesStore& preferences) {
    const std::optional<QString> text = preferences.getString(Keys::cachedCredentials);
    if (!text) {
        return std::nullopt;
    }
    // The last argument switches parse exceptions off: broken text gives a discarded value, which
    // is not an object, so it ends as nothing just like valid JSON of another kind.
    JsonMap record = JsonMap::parse(utf8(*text), nullptr, false);
    if (!record.is_object()) {
        return std::nullopt;
    }
    return record;
}

// Whole days since the local time text; nothing when it is not a time.
std::optional<std::int64_t> daysSince(const QString& timeText) {
    const std::optional<Timestamp> then = Timestamp::parseIso(timeText);
    if (!then) {
        return std::nullopt;
    }
    // Integer division drops the started day: 3 days and 23 hours give 3, and 4 only appears after
    // a full 96 hours.
    return (Clock::now().microsSinceEpoch() - then->microsSinceEpoch()) / kMicrosPerDay;
}

// Whole days since the record was written; nothing when that cannot be told.
std::optional<std::int64_t> recordAge(const JsonMap& record) {
    // Nothing stands here for both a missing time and an unparsable one; judgeIn tells them apart
    // by testing the text itself first. A value that is not text throws Failure.
    const QString cachedAt = recordText(record, "cached_at");
    if (cachedAt.isEmpty()) {
        return std::nullopt;
    }
    return daysSince(cachedAt);
}

// The refusal when the record's shift window is switched on and now is outside it.
std::optional<QString> outsideShift(const JsonMap& record) {
    // A window needs both ends, so with either one missing no restriction applies even when the
    // switch is on.
    if (!isTrue(record, "shift_enabled") || valueOrNull(record, "shift_start_time").is_null() ||
        valueOrNull(record, "shift_end_time").is_null()) {
        return std::nullopt;
    }
    const QString start = recordText(record, "shift_start_time");
    const QString end = recordText(record, "shift_end_time");
    // The current time is cut to the minute and compared as second 00, so a shift ending at 17:00
    // still admits a login at 17:00:45 and refuses one at 17:01.
    const QString now = Clock::now().toQDateTime().toString(QStringLiteral("HH:mm"));
    if (CachedCredential::isWithinShift(now + QStringLiteral(":00"), start, end)) {
        return std::nullopt;
    }
    // The first five characters drop the seconds for display: "09:00:00" becomes "09:00".
    return kOutsideShift.arg(start.left(5), end.left(5), now);
}

CachedCredential::Verdict refused(const QString& refusal) {
    return CachedCredential::Verdict{refusal, JsonMap(), JsonMap(), false};
}

}  // namespace

CachedCredential::CachedCredential(PreferencesStore& preferences) : m_preferences(&preferences) {}

bool CachedCredential::isPresent() const {
    return m_preferences->containsKey(Keys::cachedCredentials);
}

std::optional<CachedCredential::LoginNames> CachedCredential::loginNames() const {
    const std::optional<JsonMap> record = readRecord(*m_preferences);
    if (!record) {
        return std::nullopt;
    }
    // Unlike recordText this does not throw on a wrong type, so one damaged name leaves the other
    // available for the form.
    const auto textOf = [&record](const char* key) {
        const auto it = record->find(key);
        return it != record->end() && it->is_string()
                   ? QString::fromStdString(it->get<std::string>())
                   : QString();
    };
    return LoginNames{textOf("business_email"), textOf("staff_name")};
}

std::optional<std::int64_t> CachedCredential::ageInDays() const {
    try {
        const std::optional<JsonMap> record = readRecord(*m_preferences);
        return record ? recordAge(*record) : std::nullopt;
    } catch (const Failure&) {
        return std::nullopt;
    }
}

bool CachedCredential::isFresh() const {
    const std::optional<std::int64_t> days = ageInDays();
    // With whole days and a limit of 3, a record of 3 days and 23 hours is still fresh and one of
    // exactly 4 days is not.
    return days && *days <= kFreshDays;
}

// The comparison must stay the same as in judgeIn: e-mail without regard to case or outer spaces,
// staff name without outer spaces but with its case. Otherwise a login could be promised an answer
// that judging then refuses as a mismatch. True is no promise of success, since password and shift
// are left to judging.
bool CachedCredential::canAnswer(const QString& businessEmail, const QString& staffName) const {
    try {
        const std::optional<JsonMap> record = readRecord(*m_preferences);
        if (!record) {
            return false;
        }
        const std::optional<std::int64_t> days = recordAge(*record);
        return days && *days <= kFreshDays &&
               recordText(*record, "business_email").toLower().trimmed() ==
                   businessEmail.toLower().trimmed() &&
               recordText(*record, "staff_name").trimmed() == staffName.trimmed();
    } catch (const Failure&) {
        return false;
    }
}

// Age plays no part here: an expired record still gives its e-mail.
std::optional<QString> CachedCredential::businessEmail() const {
    try {
        const std::optional<JsonMap> record = readRecord(*m_preferences);
        const QString email = record ? recordText(*record, "business_email") : QString();
        return email.isEmpty() ? std::nullopt : std::optional<QString>(email);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

// Not a coroutine itself: the values move into the static coroutine's frame, so nothing in the
// running task refers to this object.
QCoro::Task<CachedCredential::Verdict> CachedCredential::judge(QString businessEmail,
                                                               QString staffName,
                                                               QString password) const {
    return judgeIn(m_preferences, std::move(businessEmail), std::move(staffName),
                   std::move(password));
}

QCoro::Task<CachedCredential::Verdict> CachedCredential::judgeIn(PreferencesStore* preferences,
                                                                 QString businessEmail,
                                                                 QString staffName,
                                                                 QString password) {
    // Tested apart from decoding so that a till without a record and one with an unreadable record
    // get different messages.
    if (!preferences->containsKey(Keys::cachedCredentials)) {
        co_return refused(kNoCache);
    }
    try {
        const std::optional<JsonMap> decoded = readRecord(*preferences);
        if (!decoded) {
            co_return refused(kUnverifiable);
        }
        const JsonMap& record = *decoded;
        const QString cachedEmail = recordText(record, "business_email").toLower().trimmed();
        const QString cachedStaffName = recordText(record, "staff_name").trimmed();
        const QString verifier = recordText(record, "password_hash");

        // Has to come before the age, which would give nothing for an empty time too and lead to
        // the less exact message.
        if (recordText(record, "cached_at").isEmpty()) {
            co_return refused(kNoCachedAt);
        }
        const std::optional<std::int64_t> days = recordAge(record);
        if (!days) {
            co_return refused(kUnverifiable);
        }
        if (*days > kFreshDays) {
            co_return refused(kCacheExpired);
        }

        // Both names are compared before the password, which spares the hashing when they differ.
        // A wrong name and a wrong password share one message, so the cashier is not told which it
        // was.
        if (cachedEmail != businessEmail.toLower().trimmed() ||
            cachedStaffName != staffName.trimmed()) {
            co_return refused(kMismatch);
        }
        // The rest of the judgement works on the copy decoded above, even if the stored record is
        // replaced during this wait.
        const bool passwordMatches =
            co_await AuthPasswordVerifier::verifyOffThread(verifier, password);
        if (!passwordMatches) {
            co_return refused(kMismatch);
        }

        // Comes after the password check, so the shift hours are shown just to someone who gave
        // matching credentials.
        if (const std::optional<QString> outside = outsideShift(record)) {
            co_return refused(*outside);
        }

        const JsonMap business = valueOrNull(record, "business_data");
        const JsonMap staff = valueOrNull(record, "staff_data");
        // Null is allowed and means nothing was kept; any other value that is not an object makes
        // the record unusable.
        if ((!business.is_null() && !business.is_object()) ||
            (!staff.is_null() && !staff.is_object())) {
            co_return refused(kUnverifiable);
        }
        // The old digest is reported here and not replaced, as judging leaves the store unchanged.
        co_return Verdict{QString(), business, staff,
                          AuthPasswordVerifier::isLegacyDigest(verifier)};
    } catch (const std::exception&) {
        // Covers the password check as well as the reading, so an error there becomes a refusal
        // the cashier can read.
        co_return refused(kUnverifiable);
    }
}

QCoro::Task<> CachedCredential::write(QString businessEmail, QString staffName, QString password,
                                      JsonMap loginStaff, JsonMap business, JsonMap staff) const {
    return writeIn(m_preferences, std::move(businessEmail), std::move(staffName),
                   std::move(password), std::move(loginStaff), std::move(business),
                   std::move(staff));
}

QCoro::Task<> CachedCredential::writeIn(PreferencesStore* preferences, QString businessEmail,
                                        QString staffName, QString password, JsonMap loginStaff,
                                        JsonMap business, JsonMap staff) {
    // The one wait comes before anything is built: the former record stays in place until the
    // verifier exists, and a failure here leaves it untouched. From here to the store there is no
    // further suspension.
    const QString verifier = co_await AuthPasswordVerifier::createOffThread(password);
    // Without a staff object the shift fields below come out as false, null and null, which leaves
    // the shift check off.
    const JsonMap staffObject = loginStaff.is_object() ? loginStaff : JsonMap::object();

    JsonMap record = JsonMap::object();
    record["business_email"] = utf8(businessEmail.toLower().trimmed());
    record["staff_name"] = utf8(staffName.trimmed());
    record["password_hash"] = utf8(verifier);
    // Taken after the hashing; the days of offline use count from this moment.
    record["cached_at"] = utf8(Clock::now().toIsoText());
    // Absent and null both mean switched off.
    const JsonMap shiftEnabled = valueOrNull(staffObject, "shift_enabled");
    // A value of another type is kept as it came, and isTrue later reads it as switched off.
    record["shift_enabled"] = shiftEnabled.is_null() ? JsonMap(false) : shiftEnabled;
    record["shift_start_time"] = valueOrNull(staffObject, "shift_start_time");
    record["shift_end_time"] = valueOrNull(staffObject, "shift_end_time");
    record["business_data"] = std::move(business);
    record["staff_data"] = std::move(staff);
    preferences->setString(Keys::cachedCredentials, QString::fromStdString(record.dump()));
}

QCoro::Task<> CachedCredential::replaceLegacyDigest(QString password) const {
    return replaceLegacyDigestIn(m_preferences, std::move(password));
}

QCoro::Task<> CachedCredential::replaceLegacyDigestIn(PreferencesStore* preferences,
                                                      QString password) {
    try {
        // Made before the record is read, so that no wait falls between reading the record and
        // storing it again.
        const QString verifier = co_await AuthPasswordVerifier::createOffThread(password);
        // Read after the wait: an online login meanwhile may have written a record of its own.
        std::optional<JsonMap> record = readRecord(*preferences);
        if (!record) {
            co_return;
        }
        const QString digest = recordText(*record, "password_hash");
        // Both tests guard against a record that changed during the wait: one that already holds a
        // newer verifier is left alone, and so is a digest belonging to another password. The
        // second test runs just for an old digest.
        if (!AuthPasswordVerifier::isLegacyDigest(digest) ||
            !AuthPasswordVerifier::verify(digest, password)) {
            co_return;
        }
        (*record)["password_hash"] = utf8(verifier);
        // Everything but the password entry goes back as it was read. Since "cached_at" keeps its
        // value, an offline login does not lengthen the record's life.
        preferences->setString(Keys::cachedCredentials, QString::fromStdString(record->dump()));
    } catch (const Failure& failure) {
        qCInfo(authLog).noquote().nospace()
            << "Could not replace the old password digest: " << failure.message();
    }
}

// For 22:00 to 06:00 the end, 21600, lies before the start, 79200, so the window wraps around
// midnight: 02:00 (7200) is inside by the second test, while 12:00 (43200) passes neither. When
// start and end are equal, just that one second is inside.
bool CachedCredential::isWithinShift(const QString& now, const QString& start, const QString& end) {
    const int nowSeconds = timeToSeconds(now);
    const int startSeconds = timeToSeconds(start);
    const int endSeconds = timeToSeconds(end);
    if (endSeconds < startSeconds) {
        return nowSeconds >= startSeconds || nowSeconds <= endSeconds;
    }
    return startSeconds <= nowSeconds && nowSeconds <= endSeconds;
}

// "09:30" gives 9 * 3600 + 30 * 60 = 34200. Text without a colon gives 0, which is midnight, while
// in "ab:30" just the hour is lost and 1800 remains.
int CachedCredential::timeToSeconds(const QString& time) {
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
