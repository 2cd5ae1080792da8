#pragma once

#include <QString>
#include <QWidget>

#include "models/cart_item.h"
#include "widgets/elided_label.h"

class QLabel;

// One card of the cart: name, unit price, barcode, quantity controls, line total, delete, and
// the price it was held at when that has changed. It
// paints its own card and its labels carry no style sheet, so a new card is cheap to build and
// a change repaints only the labels whose text changed. It is made blank, as a spare, and
// filled once with its line.
class PosCartRow : public QWidget {
    Q_OBJECT

public:
    explicit PosCartRow(QWidget* parent = nullptr);

    // Gives the blank row its line; a line without a barcode hides the barcode's place.
    void fill(const CartItem& item, const QString& symbol);
    // Redraws the parts that can change: quantity and line total (and prices for a new symbol).
    void redraw(const CartItem& item, const QString& symbol);

signals:
    void minusPressed(PosCartRow* row);
    void plusPressed(PosCartRow* row);
    void deletePressed(PosCartRow* row);
    // "Discount or price" of the line.
    void correctPressed(PosCartRow* row);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Their own setText keeps the whole text for the tool tip and the accessible name.
    ElidedLabel* m_name;
    ElidedLabel* m_price;
    ElidedLabel* m_barcode;
    // Only for a line whose price changed while its sale was held.
    ElidedLabel* m_heldPrice;
    QLabel* m_quantity;
    QLabel* m_lineTotal;
    // The line's amount before its discount or price override, struck through; hidden while
    // it has none.
    QLabel* m_wasTotal;
};
