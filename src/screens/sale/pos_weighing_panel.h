#pragma once

#include <QWidget>

class PosSaleState;
class QLabel;
class QPushButton;

// The weighing panel above the cart while the checkout scale weighs: the product and its price
// per kilogram, the live weight, what the scale says ("Stable", "Moving", "Scale not
// responding"...), the tare when the scale reports one, and the line the weight makes. "Add to
// Cart" (or Enter in the empty barcode field) takes the weight only when it can be taken;
// "Cancel" (or Escape) closes the panel.
class PosWeighingPanel : public QWidget {
    Q_OBJECT

public:
    explicit PosWeighingPanel(PosSaleState& state, QWidget* parent = nullptr);

    void redraw();

private:
    PosSaleState& m_state;
    QLabel* m_product;
    QLabel* m_pricePerKilo;
    QLabel* m_weight;
    QLabel* m_verdict;
    QLabel* m_tare;
    QLabel* m_amount;
    QPushButton* m_take;
};
