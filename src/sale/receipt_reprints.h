#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include "models/sales_history_record.h"

class JournalService;
class PosService;
class ReceiptPrinter;
class SaleSession;

// Receipts printed again for a customer who lost one, each marked "COPY" and journaled. A sale
// of this till is printed from the journal exactly as it was first printed; a sale the journal
// does not hold (another till's) from the back office's detail of it. One at a time.
// "If shown" means this object still exists when an awaited call returns.
class ReceiptReprints : public QObject {
    Q_OBJECT

public:
    struct Services {
        PosService& pos;
        JournalService& journal;
        ReceiptPrinter& printer;
    };

    ReceiptReprints(Services services, const SaleSession& session, QObject* parent = nullptr);

    bool isPrinting() const { return m_printing; }

    // "Reprint Last Receipt": the newest sale of this till.
    QCoro::Task<> reprintLast();
    // "Print Receipt" on a sale of the sales history.
    QCoro::Task<> reprint(SalesHistoryRecord record);

signals:
    void noticeRequested(const QString& text, bool isError);
    void printingChanged();

private:
    QCoro::Task<> reprintOf(std::optional<QString> receiptNumber,
                            std::optional<SalesHistoryRecord> record);
    void setPrinting(bool printing);

    PosService& m_pos;
    JournalService& m_journal;
    ReceiptPrinter& m_printer;
    const SaleSession& m_session;
    bool m_printing = false;
};
