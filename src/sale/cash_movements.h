#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "models/cash_movement.h"

class JournalService;
class ReceiptPrinter;
class SaleSession;

// Cash paid into the drawer, paid out of it or dropped into the safe outside a sale. Each is
// journaled first (the journal is its only record: nothing is sent to the back office), then
// the drawer opens where there is one and a slip prints. One at a time.
// "If shown" means this object still exists when an awaited call returns.
class CashMovements : public QObject {
    Q_OBJECT

public:
    struct Services {
        JournalService& journal;
        ReceiptPrinter& printer;
    };
    // What the cashier picks a reason from, per kind; a reason may also be typed.
    struct Reasons {
        QStringList paidIn;
        QStringList paidOut;
        QStringList safeDrop;
    };

    CashMovements(Services services, const SaleSession& session, Reasons reasons,
                  QObject* parent = nullptr);

    // The terminal's own reasons, for a kind the configuration leaves out.
    static Reasons defaultReasons();
    // "Paid In", "Paid Out", "Safe Drop".
    static QString titleOf(CashMovement::Kind kind);

    const QStringList& reasonsFor(CashMovement::Kind kind) const;
    bool isRecording() const { return m_recording; }

    // Records the movement made now by the staff member at the counter. Refused, with a notice,
    // for an amount not above zero, an empty reason, or no shift open on this till.
    QCoro::Task<> record(CashMovement::Kind kind, double amount, QString reason);

    // The one line the shift's notes end with at close, each kind that was made with its sum
    // and count: "Paid out ₦2000.00 (2), safe drops ₦50000.00 (1)"; none without movements.
    static std::optional<QString> summaryOf(const std::vector<CashMovement>& movements,
                                            const QString& currencySymbol);
    // The summary of the movements of the shift open on this till, as the journal holds them.
    // None, and a console line, when the journal cannot be read: the shift closes all the same.
    QCoro::Task<std::optional<QString>> shiftSummary() const;

signals:
    void noticeRequested(const QString& text, bool isError);
    void recordingChanged();

private:
    void setRecording(bool recording);

    JournalService& m_journal;
    ReceiptPrinter& m_printer;
    const SaleSession& m_session;
    Reasons m_reasons;
    bool m_recording = false;
};
