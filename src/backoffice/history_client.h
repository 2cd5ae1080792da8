#pragma once

#include <QCoroTask>
#include <QString>
#include <vector>

#include "models/sale_detail.h"
#include "models/sales_history_record.h"

class ApiService;

// The business's recorded sales as the back office lists them, and the lines of one of them.
// Only what is shown is read, each key with its fallback; nothing is cached.
class HistoryClient {
public:
    explicit HistoryClient(ApiService& api);

    // In the back office's order; a list element that is not a map is left out, and an answer
    // without a list lists nothing. Fails with the client's failure when the back office cannot
    // be reached, and on a refusal with its "error" or "Failed to load sales".
    QCoro::Task<std::vector<SalesHistoryRecord>> sales(QString businessId);
    // Fails with the back office's "error" on a refusal, and with "Failed to load details" when
    // it gives none or cannot be reached.
    QCoro::Task<SaleDetail> saleDetail(QString saleId);

private:
    ApiService& m_api;
};
