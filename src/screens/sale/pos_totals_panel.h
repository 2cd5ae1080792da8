#pragma once

#include <QWidget>

class BusyButton;
class PosSaleState;
class ProgressSpinner;
class QLabel;
class QLineEdit;
class QPushButton;

// Below the cart: subtotal, the voucher row (applied voucher or code field), the VAT row, the
// total and the "Clear" and "Checkout" buttons.
class PosTotalsPanel : public QWidget {
    Q_OBJECT

public:
    explicit PosTotalsPanel(PosSaleState& state, QWidget* parent = nullptr);

    void redraw();
    void redrawInputs();

protected:
    // The line along the top that parts the panel from the cart.
    void paintEvent(QPaintEvent* event) override;

private:
    PosSaleState& m_state;
    QLabel* m_subtotal;
    QWidget* m_appliedRow;
    QLabel* m_appliedText;
    QLabel* m_appliedAmount;
    QWidget* m_voucherEntry;
    QLineEdit* m_voucherField;
    QPushButton* m_apply;
    ProgressSpinner* m_applySpinner;
    QWidget* m_vatRow;
    QLabel* m_vatLabel;
    QLabel* m_vatAmount;
    QLabel* m_total;
    QPushButton* m_checkout;
};
