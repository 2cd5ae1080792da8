/*
 * Asks for a platform's release and turns the answer into an AppRelease. A refusal and values of
 * the wrong kind both end as nullopt, while a failure thrown by the request passes on to the
 * awaiting caller.
 */
#include "backoffice/app_version_client.h"

#include "backoffice/answer_fields.h"
#include "backoffice/api_service.h"
#include "utils/log_categories.h"

AppVersionClient::AppVersionClient(ApiService& api) : m_api(api) {}

QCoro::Task<std::optional<AppRelease>> AppVersionClient::latest(QString platform) {
    ApiService::QueryParams params;
    params.append({QStringLiteral("platform"), platform});
    const JsonMap answer = co_await m_api.get(QStringLiteral("/app/version"), params);
    if (!AnswerFields::isSuccess(answer)) {
        co_return std::nullopt;
    }
    // value() throws on anything but an object, so the success check comes first; a missing key
    // reads as null, which is accepted below.
    const JsonMap version = answer.value("version", JsonMap());
    const JsonMap update = answer.value("update_available", JsonMap());
    // An answer with values of the wrong kind counts as a failed check.
    if (!(version.is_null() || version.is_string()) || !(update.is_null() || update.is_boolean())) {
        qCWarning(settingsLog).noquote().nospace() << "Version answer not understood";
        co_return std::nullopt;
    }
    AppRelease release;
    release.version = AnswerFields::stringOf(answer, "version");
    // get<bool>() would throw on null, so a missing flag counts as no update.
    release.updateAvailable = update.is_boolean() && update.get<bool>();
    co_return release;
}
