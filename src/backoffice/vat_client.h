#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "models/vat_settings.h"

class ApiService;

// The business's VAT settings at the back office.
class VatClient {
public:
    explicit VatClient(ApiService& api);

    // Nothing when the back office refuses. VAT is charged only when "vat_enabled" is the JSON
    // value true; a "vat_rate" that is not a number reads as 0.
    QCoro::Task<std::optional<VatSettings>> businessVat(QString businessId);

private:
    ApiService& m_api;
};
