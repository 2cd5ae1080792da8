#pragma once

#include <QCoroTask>
#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

#include "models/refund.h"
#include "models/returnable_sale.h"
#include "services/approval_prompt.h"
#include "services/return_service.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

// "Return": the cashier finds a sale by its receipt number (scanned or typed), chooses how
// many of each product come back (never more than are left), a reason and how the money goes
// back (the sale's method first), and records the refund. Shown inside the cashier window;
// Enter finds, then records.
class PosReturnDialog : public QDialog {
    Q_OBJECT

public:
    // The approval a return asks for goes through the prompt.
    PosReturnDialog(ReturnService& returns, ApprovalPrompt& approvalPrompt, ReturnTill till,
                    QString currencySymbol, QWidget* parent = nullptr);

signals:
    // The refund was recorded or queued.
    void refunded(const RecordedRefund& recorded);

private:
    QCoro::Task<> find();
    QCoro::Task<> record();
    void showSale();
    void redrawTotal();
    void showError(const QString& text);
    void setBusy(bool busy);
    std::vector<std::pair<QString, std::int64_t>> chosenUnits() const;

    ReturnService& m_returns;
    ApprovalPrompt& m_approvalPrompt;
    ReturnTill m_till;
    QString m_symbol;
    std::optional<ReturnableSale> m_sale;
    // One per found sale, kept across tries so that the back office records it once.
    QString m_refundKey;
    bool m_busy = false;

    QLineEdit* m_receiptField = nullptr;
    QPushButton* m_findButton = nullptr;
    QLabel* m_saleLabel = nullptr;
    QTableWidget* m_lines = nullptr;
    std::vector<QSpinBox*> m_quantities;
    QLineEdit* m_reasonField = nullptr;
    QComboBox* m_methodBox = nullptr;
    QLabel* m_totalLabel = nullptr;
    QLabel* m_errorLabel = nullptr;
    QPushButton* m_refundButton = nullptr;
};
