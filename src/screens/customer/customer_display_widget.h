#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "models/cart_item.h"
#include "stores/customer_view.h"

class ElidedLabel;
class QLabel;
class QVBoxLayout;

// The customer-facing view: the cart page while a sale is built, the thank-you page after it.
// It draws the customer view it is given and has no controls.
class CustomerDisplayWidget : public QWidget {
    Q_OBJECT

public:
    explicit CustomerDisplayWidget(CustomerView view, QWidget* parent = nullptr);

    // Shows the new view. While the same cart page stays (lines or none, the voucher box and
    // the cashier's name shown or not), only the texts and lines that changed are redrawn: a
    // scan adds one line and leaves the others alone. Any other change builds the page anew.
    void showView(CustomerView view);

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
    bool keepsPage(const CustomerView& next) const;
    QString money(double amount) const;
    QString voucherText() const;
    QString savingText() const;

    // The view on display. Its lines are the sale's live list: what was drawn of them is in
    // m_lines and m_rows.
    CustomerView m_view;
    QWidget* m_page = nullptr;
    // The cart page's changing texts; null on the other pages and for boxes not shown.
    QLabel* m_businessName = nullptr;
    QLabel* m_subtotal = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_voucher = nullptr;
    QLabel* m_saving = nullptr;
    QLabel* m_servedBy = nullptr;
    // The list of lines; null while the empty cart's prompt or another page is shown.
    QVBoxLayout* m_lines = nullptr;
    std::vector<LineRow> m_rows;
};
