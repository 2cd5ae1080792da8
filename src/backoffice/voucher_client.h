#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>
#include <vector>

#include "models/voucher_validation.h"
#include "utils/failure.h"
#include "utils/json_map.h"

class ApiService;

// Vouchers at the back office: the validation of a code for a sale, and the list of the
// business's vouchers for the voucher cache. Throws what the client throws when the back
// office cannot be reached.
class VoucherClient {
public:
    // A voucher the back office accepted: how it applies, and the copy the voucher cache keeps
    // (every key of the answer, with the code and value it was judged by).
    struct Accepted {
        VoucherValidation validation;
        JsonMap cacheCopy;
    };
    // The listed vouchers whose "is_active" is true, in order, up to the first element that is
    // not a map; what was wrong with that element, when there is one.
    struct ActiveList {
        std::vector<JsonMap> vouchers;
        std::optional<Failure> stoppedBy;
    };

    explicit VoucherClient(ApiService& api);

    // Fails on a refusal with the back office's message or "Invalid voucher code". A
    // "discount_amount" that is not a number is a JSON type error, never a reported failure.
    QCoro::Task<Accepted> validate(QString businessId, QString code, double subtotal);
    // Nothing when the back office refuses; throws when the answer has no "vouchers".
    QCoro::Task<std::optional<ActiveList>> activeVouchers(QString businessId);

private:
    ApiService& m_api;
};
