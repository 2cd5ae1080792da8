#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/cart_item.h"

class CartStore;
class ElidedLabel;
class QLabel;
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

    // Shows the new state. While the same cart page stays (lines or none, the voucher box and
    // the cashier's name shown or not), only the texts and lines that changed are redrawn: a
    // scan adds one line and leaves the others alone. Any other change builds the page anew.
    void showState(CustomerDisplayState state);

private:
    // The widgets of one line of the cart.
    struct LineRow {
        QWidget* row;
        ElidedLabel* name;
        QLabel* quantity;
        QLabel* total;
    };

    void buildPage();
    void _buildCart(QVBoxLayout* page);
    void _buildThankYou(QVBoxLayout* page);
    QWidget* buildLines();
    void addLine(const CartItem& item);
    void showLine(const LineRow& line, const CartItem& item) const;
    void showCartTexts();
    bool keepsPage(const CustomerDisplayState& next) const;
    QString money(double amount) const;
    QString voucherText() const;
    QString savingText() const;

    CustomerDisplayState m_state;
    QWidget* m_page = nullptr;
    // The cart page's changing texts; null on the other pages and for boxes not shown.
    QLabel* m_businessName = nullptr;
    QLabel* m_subtotal = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_voucher = nullptr;
    QLabel* m_saving = nullptr;
    QLabel* m_servedBy = nullptr;
    QVBoxLayout* m_lines = nullptr;
    std::vector<LineRow> m_rows;
};
