#pragma once

#include <QCoroTask>

#include "models/refund.h"

// Where a till's refunds are written down for its shift's reports, once each, online or
// queued.
class RefundJournal {
public:
    virtual ~RefundJournal() = default;
    virtual QCoro::Task<> record(Refund refund) = 0;
};

// A till that keeps no journal.
class NoRefundJournal : public RefundJournal {
public:
    QCoro::Task<> record(Refund) override { co_return; }
};
