#pragma once

#include <QCoroTask>
#include <functional>
#include <utility>

#include "models/business_info.h"
#include "models/refund.h"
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
    using PrintRefund = std::function<QCoro::Task<>(BusinessInfo business, Refund refund)>;

    explicit ScriptedReceiptPrinter(Print print = {}) : m_print(std::move(print)) {}

    // Empty: refund slips print at once.
    void setRefundPrint(PrintRefund print) { m_printRefund = std::move(print); }
    // Empty: no cash drawer.
    void setDrawer(Pulse pulse) { m_pulse = std::move(pulse); }

    QCoro::Task<> printSale(BusinessInfo business, Sale sale) override {
        return m_print ? m_print(std::move(business), std::move(sale)) : done();
    }
    QCoro::Task<> printRefund(BusinessInfo business, Refund refund) override {
        return m_printRefund ? m_printRefund(std::move(business), std::move(refund)) : done();
    }
    CashDrawer* cashDrawer() override { return m_pulse ? this : nullptr; }

private:
    QCoro::Task<> open() override { return m_pulse(); }
    static QCoro::Task<> done() { co_return; }

    Print m_print;
    PrintRefund m_printRefund;
    Pulse m_pulse;
};
