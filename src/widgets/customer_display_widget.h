#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "models/cart_item.h"

class CartStore;
class QLayout;
class QVBoxLayout;

// What the customer view shows: a copy of the cart store's fields taken when it is built.
struct CustomerDisplayState {
    CartList items;
    double subtotal = 0.0;
    double total = 0.0;
    QString businessName;
    QString currencySymbol;
    std::optional<QString> staffName;
    bool showThankYou = false;
    double thankYouTotal = 0.0;
    double thankYouChange = 0.0;
    std::optional<QString> voucherCode;
    double discount = 0.0;

    static CustomerDisplayState fromStore(const CartStore& store);
};

// The customer-facing view: the cart page while a sale is built, the thank-you page after it.
// It has no state of its own and no controls.
class CustomerDisplayWidget : public QWidget {
    Q_OBJECT

public:
    explicit CustomerDisplayWidget(CustomerDisplayState state, QWidget* parent = nullptr);

private:
    void _buildCart(QVBoxLayout* page);
    void _buildThankYou(QVBoxLayout* page);
    QWidget* buildLines();
    QString money(double amount) const;

    CustomerDisplayState m_state;
};
