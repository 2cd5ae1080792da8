#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <optional>

#include "models/refund.h"
#include "models/returnable_sale.h"

class ApiService;

// Returns at the back office: finding a recorded sale with what has come back of it, and
// recording a refund at "/sales/refund" under its key as the "Idempotency-Key" header. A back
// office that has no such endpoint (a 405, or a 404 that is not the endpoint's refusal of
// what it could not find) fails the refund with "This back office does not accept returns".
class RefundClient {
public:
    explicit RefundClient(ApiService& api);

    static const QString& notAcceptedText();

    // The back office's refund number. Fails on a refusal with its "error" or "Refund failed",
    // and with the client's failure when no answer came within the time limit.
    QCoro::Task<QString> record(Refund refund, std::optional<std::chrono::milliseconds> timeLimit);
    // The sale the business recorded under the receipt number, its own or the terminal's
    // offline one (the till's sale when several share an offline number), among the newest the
    // history lists; none when it lists no such sale. Fails with the client's failure, on a
    // refusal, and when the sale's lines cannot be read whole.
    QCoro::Task<std::optional<ReturnableSale>> findSale(QString businessId, QString receiptNumber,
                                                        QString tillId);

private:
    ApiService& m_api;
};
