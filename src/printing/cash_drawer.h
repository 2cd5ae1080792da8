#pragma once

#include <QCoroTask>

// A cash drawer that opens on a pulse from the receipt printer it hangs on.
class CashDrawer {
public:
    virtual ~CashDrawer() = default;

    // Sends the pulse; completes once the printer took it. Fails with a Failure that says why
    // the printer did not.
    virtual QCoro::Task<> open() = 0;
};
