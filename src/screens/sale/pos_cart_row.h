#pragma once

#include <QFrame>
#include <QString>

#include "models/cart_item.h"

class QLabel;
class QPushButton;

// One card of the cart: name, unit price, barcode, quantity controls, line total, delete.
class PosCartRow : public QFrame {
    Q_OBJECT

public:
    PosCartRow(const CartItem& item, const QString& symbol, QWidget* parent = nullptr);

    // Redraws the parts that can change: quantity and line total (and prices for a new symbol).
    void redraw(const CartItem& item, const QString& symbol);

signals:
    void minusPressed(PosCartRow* row);
    void plusPressed(PosCartRow* row);
    void deletePressed(PosCartRow* row);

private:
    QLabel* m_name;
    QLabel* m_price;
    QLabel* m_quantity;
    QLabel* m_lineTotal;
};
