#pragma once

#include <QIcon>
#include <QWidget>
#include <vector>

class PosSaleState;
class ProgressSpinner;
class QLabel;
class QLineEdit;
class QPushButton;

// The 360-pixel payment panel: method chips, "Amount Paid" with the change line and the
// quick-cash chips, the collapsible customer section, "Complete Sale" and "Back to Cart".
class PosPaymentPanel : public QWidget {
    Q_OBJECT

public:
    explicit PosPaymentPanel(PosSaleState& state, QWidget* parent = nullptr);

    void redraw();
    void redrawInputs();

private:
    PosSaleState& m_state;
    QLabel* m_total;
    std::vector<QPushButton*> m_methods;
    QWidget* m_cashPart;
    QLabel* m_symbol;
    QLineEdit* m_amount;
    QLabel* m_change;
    std::vector<QPushButton*> m_quickCash;
    QWidget* m_customerFields;
    QPushButton* m_customerToggle;
    QLineEdit* m_customerName;
    QLineEdit* m_customerPhone;
    QPushButton* m_complete;
    QIcon m_completeIcon;
    ProgressSpinner* m_completeSpinner;
};
