#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "models/cart_item.h"
#include "models/held_sale.h"
#include "models/product.h"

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

    // A held cart taken off the list: as it was held, and its lines priced as a scan would
    // price them now.
    struct Resumed {
        HeldSale held;
        CartList lines;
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
    // Takes the held cart off the list and prices its ordinary lines again: the catalogue's
    // price now, from the back office or the cache as a scan finds it, the old one kept beside
    // it where it changed; a scale label's line keeps its label's price, and a line whose
    // product is not found keeps the held one. The caller puts the lines into the cart.
    // Refused while a payment runs or the cart holds a sale of its own; none when refused or
    // when the cart is no longer held here. Should the sale screen go meanwhile, the cart is
    // held again.
    QCoro::Task<std::optional<Resumed>> resume(QString id, Counter counter);
    // Holds a cart taken by resume() again as it was: the cart on display took a scan
    // meanwhile.
    QCoro::Task<> putBack(HeldSale sale);

signals:
    void listChanged();
    void noticeRequested(const QString& text, bool isError);

private:
    static QCoro::Task<CartList> pricedNow(PosService& pos, QString businessId, CartList lines);
    static QCoro::Task<std::optional<Product>> catalogueProduct(PosService& pos, QString businessId,
                                                                Product product);

    PosService& m_pos;
    SaleCart& m_cart;
    std::optional<QString> m_businessId;
    std::optional<QString> m_tillId;
    std::vector<HeldSale> m_list;
    // A hold or resume is being written: a second press must not hold the same cart twice.
    bool m_writing = false;
};
