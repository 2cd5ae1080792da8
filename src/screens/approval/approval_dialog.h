#pragma once

#include <QCoroTask>
#include <QDialog>
#include <optional>

#include "models/approver.h"
#include "services/approval_prompt.h"

class LabelledTextField;
class PasswordField;
class QLabel;
class QPushButton;

// Asks a manager for their staff name and password to allow one action: Enter approves,
// Escape cancels. A refused try is said in the dialog, which stays open for the next one.
class ApprovalDialog : public QDialog {
    Q_OBJECT

public:
    ApprovalDialog(const ApprovalRequest& request, ApprovalPrompt::Check check,
                   QWidget* parent = nullptr);

    // The approver once a try was accepted.
    const std::optional<Approver>& approver() const { return m_approver; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> tryApproval();
    void setBusy(bool busy);

    ApprovalPrompt::Check m_check;
    std::optional<Approver> m_approver;
    bool m_busy = false;
    LabelledTextField* m_name;
    PasswordField* m_password;
    QLabel* m_refusal;
    QPushButton* m_cancel;
    QPushButton* m_approve;
};
