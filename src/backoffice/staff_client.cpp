/*
 * Logs staff in and reads the business profile and single staff members from the back office. A
 * login must succeed whole: a refusal or an answer without both maps throws. The two lookups are
 * lenient and return nothing when the answer is a refusal or lacks the expected part, though a
 * failure of the request itself still reaches the caller. Values are taken as text only when they
 * are JSON strings.
 */
#include "backoffice/staff_client.h"

#include <string>
#include <utility>

#include "backoffice/answer_fields.h"
#include "models/map_fields.h"

namespace {

// The text of a string value; nothing for any other value.
std::optional<QString> textOrNothing(const JsonMap& value) {
    if (!value.is_string()) {
        return std::nullopt;
    }
    return QString::fromStdString(value.get<std::string>());
}

// Only false and the number 0 mean inactive. A missing value, null or a text such as "false"
// leaves the staff member active.
bool saysInactive(const JsonMap& active) {
    return (active.is_boolean() && !active.get<bool>()) ||
           (active.is_number() && active.get<double>() == 0);
}

}  // namespace

// Works on its own copy of the map and returns it. The three keys are overwritten even when the
// profile's text is empty; the other keys stay as they were.
JsonMap StaffClient::Profile::over(JsonMap business) const {
    business["business_address"] = businessAddress.toStdString();
    business["phone_number"] = phoneNumber.toStdString();
    business["contact_person"] = contactPerson.toStdString();
    return business;
}

StaffClient::StaffClient(ApiService& api) : m_api(api) {}

QCoro::Task<StaffClient::Login> StaffClient::staffLogin(QString businessEmail, QString staffName,
                                                        QString password,
                                                        ApiService::TimeLimit timeLimit) {
    JsonMap body = JsonMap::object();
    body["business_email"] = businessEmail.toStdString();
    body["staff_name"] = staffName.toStdString();
    body["password"] = password.toStdString();
    const JsonMap answer =
        co_await m_api.post(QStringLiteral("/auth/staff-login"), body, {}, timeLimit);
    AnswerFields::requireSuccess(answer,
                                 QStringLiteral(QT_TRANSLATE_NOOP("Failure", "Login failed")));
    Login login{MapFields::valueOrNull(answer, "business"), MapFields::valueOrNull(answer, "staff"),
                QString()};
    // Both maps are checked before the id is read from the business.
    if (!login.business.is_object() || !login.staff.is_object()) {
        throw AnswerFields::invalidAnswer();
    }
    const JsonMap& id = MapFields::valueOrNull(login.business, "id");
    // A text id is used as it is, without quotes; a number is written out as JSON, so 42 becomes
    // "42".
    login.businessId = textOrNothing(id).value_or(QString::fromStdString(id.dump()));
    co_return login;
}

QCoro::Task<std::optional<StaffClient::Profile>> StaffClient::profile(QString businessId) {
    ApiService::QueryParams params;
    params.append({QStringLiteral("business_id"), businessId});
    const JsonMap answer = co_await m_api.get(QStringLiteral("/settings/profile"), params);
    // A refusal gives nothing rather than a failure, so the caller cannot tell it from an answer
    // without a profile.
    if (!AnswerFields::isSuccess(answer)) {
        co_return std::nullopt;
    }
    const JsonMap& profile = MapFields::valueOrNull(answer, "profile");
    if (!profile.is_object()) {
        co_return std::nullopt;
    }
    // A field that is missing or not a string becomes empty text, so one bad field does not lose
    // the other two.
    const auto text = [&profile](const char* key) {
        return textOrNothing(MapFields::valueOrNull(profile, key)).value_or(QString());
    };
    co_return Profile{text("business_address"), text("phone_number"), text("contact_person")};
}

QCoro::Task<std::optional<StaffClient::StaffMember>> StaffClient::staffMember(QString businessId,
                                                                              QString staffId) {
    ApiService::QueryParams params;
    params.append({QStringLiteral("business_id"), businessId});
    const JsonMap answer = co_await m_api.get(QStringLiteral("/staff"), params);
    if (!AnswerFields::isSuccess(answer)) {
        co_return std::nullopt;
    }
    const JsonMap& list = MapFields::valueOrNull(answer, "staff");
    if (!list.is_array()) {
        co_return std::nullopt;
    }
    for (const JsonMap& entry : list) {
        // Ids are compared as text, so an entry whose id is the number 7 does not match "7", and
        // one without an id matches nothing, not even an empty staff id.
        if (!entry.is_object() ||
            textOrNothing(MapFields::valueOrNull(entry, "id")) != std::optional(staffId)) {
            continue;
        }
        // Name and role stay empty optionals when they are not strings, which keeps them apart
        // from empty text.
        co_return StaffMember{textOrNothing(MapFields::valueOrNull(entry, "full_name")),
                              textOrNothing(MapFields::valueOrNull(entry, "role")),
                              !saysInactive(MapFields::valueOrNull(entry, "is_active"))};
    }
    // A staff member who is not in the list gives the same result as a refused request.
    co_return std::nullopt;
}
