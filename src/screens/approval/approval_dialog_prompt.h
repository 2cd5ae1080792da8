#pragma once

#include <QPointer>
#include <QWidget>

#include "services/approval_prompt.h"

// Asks for approvals in an ApprovalDialog over the window of the screen that wants one.
class ApprovalDialogPrompt : public ApprovalPrompt {
public:
    explicit ApprovalDialogPrompt(QWidget* screen);

    QCoro::Task<std::optional<Approver>> ask(ApprovalRequest request, Check check) override;

private:
    QPointer<QWidget> m_screen;
};
