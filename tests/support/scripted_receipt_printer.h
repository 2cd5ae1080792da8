#pragma once

#include <QCoroTask>
#include <functional>
#include <utility>
#include <vector>

#include "models/business_info.h"
#include "models/printed_receipt.h"
#include "models/sale.h"
#include "printing/cash_drawer.h"
#include "printing/receipt_printer.h"
#include "printing/roll_document.h"

// A receipt printer that answers as the test says: each receipt runs the test's print function
// (none: printed at once), and with a drawer function it has a cash drawer whose pulses run it.
// It keeps every receipt and document it was given, printed or not.
// The functions are no coroutine lambdas: GCC 12 destroys the parameters of such a lambda twice.
class ScriptedReceiptPrinter : public ReceiptPrinter, private CashDrawer {
public:
    using Print = std::function<QCoro::Task<>(BusinessInfo business, Sale sale)>;
    using PrintDocument = std::function<QCoro::Task<>(RollDocument document)>;
    using Pulse = std::function<QCoro::Task<>()>;

    explicit ScriptedReceiptPrinter(Print print = {}) : m_print(std::move(print)) {}

    // Empty: no cash drawer.
    void setDrawer(Pulse pulse) { m_pulse = std::move(pulse); }
    // Empty: every document prints at once.
    void setDocumentPrint(PrintDocument print) { m_printDocument = std::move(print); }

    QCoro::Task<> print(PrintedReceipt receipt) override {
        m_receipts.push_back(receipt);
        return m_print ? m_print(std::move(receipt.business), std::move(receipt.sale)) : done();
    }
    QCoro::Task<> printDocument(RollDocument document) override {
        m_documents.push_back(document);
        return m_printDocument ? m_printDocument(std::move(document)) : done();
    }
    CashDrawer* cashDrawer() override { return m_pulse ? this : nullptr; }

    const std::vector<PrintedReceipt>& receipts() const { return m_receipts; }
    const std::vector<RollDocument>& documents() const { return m_documents; }

private:
    QCoro::Task<> open() override { return m_pulse(); }
    static QCoro::Task<> done() { co_return; }

    Print m_print;
    PrintDocument m_printDocument;
    Pulse m_pulse;
    std::vector<PrintedReceipt> m_receipts;
    std::vector<RollDocument> m_documents;
};
