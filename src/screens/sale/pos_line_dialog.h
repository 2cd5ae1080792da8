#pragma once

#include <QDialog>
#include <QString>

#include "models/cart_item.h"
#include "sale/line_correction.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

// "Discount or Price" of one cart line: an amount or a percentage off the line, or a new unit
// price, with the cashier's reason. Enter applies, Escape cancels; a correction the line does
// not allow is said in the dialog, which stays open.
class PosLineDialog : public QDialog {
    Q_OBJECT

public:
    PosLineDialog(const CartItem& line, const QString& symbol, QWidget* parent = nullptr);

    // What the cashier asked for, once applied.
    const LineCorrection& correction() const { return m_correction; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    LineCorrection typed() const;
    void redrawPreview();
    void apply();

    CartItem m_line;
    QString m_symbol;
    LineCorrection m_correction;
    QButtonGroup* m_kinds;
    // Names what the value field asks for: amount, percentage or price.
    QLabel* m_valueCaption;
    QLineEdit* m_value;
    QLineEdit* m_reason;
    QLabel* m_preview;
    QLabel* m_refusal;
};
