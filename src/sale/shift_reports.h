#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "models/reconciliation.h"

class JournalService;
class PosService;
class ReceiptPrinter;
class SaleSession;

// The shift's reports, read from the journal and printed on the receipt printer: the X report
// at any moment, changing nothing but its own journal entry, and the Z report once the shift is
// closed, under the till's next Z number. Each report printed is journaled whole.
// "If shown" means this object still exists when an awaited call returns.
class ShiftReports : public QObject {
    Q_OBJECT

public:
    struct Services {
        PosService& pos;
        JournalService& journal;
        ReceiptPrinter& printer;
    };
    // A shift just closed: the ids it went by (an offline shift's, then the back office's),
    // the cash counted and the back office's reconciliation, none when it closed offline.
    struct Closed {
        QStringList shiftIds;
        double countedCash = 0.0;
        std::optional<Reconciliation> reconciliation;
    };

    ShiftReports(Services services, const SaleSession& session, QObject* parent = nullptr);

    bool isPrinting() const { return m_printing; }

    // "Shift Report": the X report of the shift open on this till.
    QCoro::Task<> printX();
    // The Z report of the shift the cashier just closed. The session is read at the call: the
    // report prints even when the sale screen has gone meanwhile.
    QCoro::Task<> printZ(Closed closed);

signals:
    void noticeRequested(const QString& text, bool isError);
    void printingChanged();

private:
    QCoro::Task<> print(std::optional<Closed> closed);
    void setPrinting(bool printing);

    PosService& m_pos;
    JournalService& m_journal;
    ReceiptPrinter& m_printer;
    const SaleSession& m_session;
    bool m_printing = false;
};
