/*
 * Asks the back office for a business's VAT settings and reduces the answer to a switch and a
 * rate, with nothing returned on a refusal.
 */
#include "backoffice/vat_client.h"

#include "backoffice/answer_fields.h"
#include "backoffice/api_service.h"

VatClient::VatClient(ApiService& api) : m_api(api) {}

QCoro::Task<std::optional<VatSettings>> VatClient::businessVat(QString businessId) {
    ApiService::QueryParams params;
    params.append({QStringLiteral("business_id"), businessId});
    const JsonMap answer = co_await m_api.get(QStringLiteral("/business/vat"), params);
    if (!AnswerFields::isSuccess(answer)) {
        co_return std::nullopt;
    }
    VatSettings settings;
    // A missing key becomes null, and null, 1 and "true" all differ from JSON true, so VAT stays
    // off.
    settings.enabled = answer.value("vat_enabled", JsonMap()) == true;
    settings.rate = AnswerFields::numberOf(answer, "vat_rate").value_or(0.0);
    co_return settings;
}
