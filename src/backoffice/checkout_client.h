#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <optional>

#include "models/checkout_answer.h"
#include "utils/json_map.h"

class ApiService;

// Sales at the back office: the online checkout of a sale and the post of a queued one, both to
// "/sales/checkout" with the sale key, when there is one, as the "Idempotency-Key" header. A
// post that the back office did not accept fails with its "error" or "Checkout failed".
class CheckoutClient {
public:
    explicit CheckoutClient(ApiService& api);

    // The back office's figures for the recorded sale; gives up after the time limit.
    QCoro::Task<CheckoutAnswer> checkout(JsonMap record, QString saleKey,
                                         std::chrono::milliseconds timeLimit);
    // Accepted only when the answer's "success" is true, whatever its status. The receipt
    // number the back office recorded the sale under, when its answer gives one.
    QCoro::Task<std::optional<QString>> sendQueued(JsonMap record, QString saleKey);

private:
    ApiService& m_api;
};
