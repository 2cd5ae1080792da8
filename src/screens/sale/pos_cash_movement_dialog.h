#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "models/cash_movement.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Paid In", "Paid Out" or "Safe Drop": the amount (typed as "Amount Paid" is) and a reason
// picked from the list or typed. "Record" is offered once both are given; the dialog then
// closes accepted and the caller reads amount() and reason().
class PosCashMovementDialog : public QDialog {
    Q_OBJECT

public:
    PosCashMovementDialog(CashMovement::Kind kind, const QString& currencySymbol,
                          const QStringList& reasons, QWidget* parent = nullptr);

    CashMovement::Kind kind() const { return m_kind; }
    double amount() const;
    QString reason() const;

private:
    void updateRecordButton();

    CashMovement::Kind m_kind;
    QLineEdit* m_amount;
    QComboBox* m_reason;
    QPushButton* m_record;
};
