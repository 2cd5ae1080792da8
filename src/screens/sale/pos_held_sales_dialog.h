#pragma once

#include <QDialog>

class PosSaleState;
class QVBoxLayout;

// "Held Sales": the carts held on this till, oldest first, each with the time it was held,
// its item count, the customer when one was named, its total and "Resume". Follows the list
// while it is open and closes once a cart is resumed or the list runs empty.
class PosHeldSalesDialog : public QDialog {
    Q_OBJECT

public:
    explicit PosHeldSalesDialog(PosSaleState& state, QWidget* parent = nullptr);

private:
    void redraw();

    PosSaleState& m_state;
    QVBoxLayout* m_rows;
};
