#pragma once

#include <QWidget>

class PosSaleState;
class ProgressSpinner;
class QLineEdit;
class QPushButton;

// The barcode bar ("Scan or type barcode" with its spinner or search icon, and "Add") over the
// name search field. A scanner types into the barcode field and ends with Enter.
class PosScanBar : public QWidget {
    Q_OBJECT

public:
    explicit PosScanBar(PosSaleState& state, QWidget* parent = nullptr);

    QLineEdit* barcodeField() const { return m_barcode; }
    QLineEdit* searchField() const { return m_search; }

    void redrawLookup();
    // Takes the texts the state emptied or replaced.
    void redrawInputs();

private:
    void showSpinner(bool shown);

    PosSaleState& m_state;
    QLineEdit* m_barcode;
    QLineEdit* m_search;
    QPushButton* m_add;
    // Only with a checkout scale.
    QPushButton* m_weigh = nullptr;
    QPushButton* m_scanIcon;
    ProgressSpinner* m_spinner;
    bool m_spinnerDue = false;
};
