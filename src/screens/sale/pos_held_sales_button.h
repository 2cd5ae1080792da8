#pragma once

#include <QPushButton>

class PosSaleState;

// "Held Sales (N)" in the header, shown while carts are held on this till; opens their list.
class PosHeldSalesButton : public QPushButton {
    Q_OBJECT

public:
    explicit PosHeldSalesButton(PosSaleState& state, QWidget* parent = nullptr);

private:
    void redraw();
    void openList();

    PosSaleState& m_state;
};
