#pragma once

#include <QCoroTask>
#include <functional>
#include <utility>

#include "models/business_info.h"
#include "models/sale.h"
#include "printing/cash_drawer.h"
#include "printing/receipt_printer.h"

// A receipt printer that answers as the test says: each receipt runs the test's print function
// (none: printed at once), and with a drawer function it has a cash drawer whose pulses run it.
// The functions are no coroutine lambdas: GCC 12 destroys the parameters of such a lambda twice.
class ScriptedReceiptPrinter : public ReceiptPrinter, private CashDrawer {
public:
    using Print = std::function<QCoro::Task<>(BusinessInfo business, Sale sale)>;
    using Pulse = std::function<QCoro::Task<>()>;

    explicit ScriptedReceiptPrinter(Print print = {}) : m_print(std::move(print)) {}

    // Empty: no cash drawer.
    void setDrawer(Pulse pulse) { m_pulse = std::move(pulse); }

    QCoro::Task<> printSale(BusinessInfo business, Sale sale) override {
        return m_print ? m_print(std::move(business), std::move(sale)) : done();
    }
    CashDrawer* cashDrawer() override { return m_pulse ? this : nullptr; }

private:
    QCoro::Task<> open() override { return m_pulse(); }
    static QCoro::Task<> done() { co_return; }

    Print m_print;
    Pulse m_pulse;
};
