#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "models/held_sale.h"

class PosService;
class SaleCart;

// The carts put aside on this till: holding the cart on display, the list the screen shows,
// and taking one back. A held cart lives in the local database only, so a restart keeps it
// and the back office never sees it.
class HeldSales : public QObject {
    Q_OBJECT

public:
    // What the sale screen is doing when the cashier asks to hold or resume.
    struct Counter {
        bool paymentRunning = false;
        // The cart on display was paid and recorded.
        bool recorded = false;
        QString cashierName;
        std::optional<QString> customerName;
        std::optional<QString> customerPhone;
    };

    HeldSales(PosService& pos, SaleCart& cart, QObject* parent = nullptr);

    // The till whose carts are held and listed; none until the session is loaded.
    void setTill(std::optional<QString> businessId, std::optional<QString> tillId);
    // Oldest first.
    const std::vector<HeldSale>& list() const { return m_list; }
    QCoro::Task<> refresh();

    // Writes the cart aside. The held row's id once it is stored: only then may the cart be
    // cleared, so that a crash in between leaves the cart held rather than lost. Refused, with
    // a notice, while a payment runs, for a recorded or empty cart, without a till, and while
    // another hold or resume is being written.
    QCoro::Task<std::optional<QString>> hold(Counter counter);
    // Takes a cart just held off the list again: the cart on display changed while it was
    // written, so it stays there and no copy of it waits to be sold twice.
    QCoro::Task<> withdraw(QString id);
    // Takes the held cart off the list and puts its lines into the cart; the caller fills in
    // the rest. Refused while a payment runs or the cart holds a sale of its own; none when
    // refused or when the cart is no longer held here.
    QCoro::Task<std::optional<HeldSale>> resume(QString id, Counter counter);

signals:
    void listChanged();
    void noticeRequested(const QString& text, bool isError);

private:
    PosService& m_pos;
    SaleCart& m_cart;
    std::optional<QString> m_businessId;
    std::optional<QString> m_tillId;
    std::vector<HeldSale> m_list;
    // A hold or resume is being written: a second press must not hold the same cart twice.
    bool m_writing = false;
};
