#include "screens/approval/approval_dialog_prompt.h"

#include <QCoroSignal>
#include <utility>

#include "screens/approval/approval_dialog.h"

ApprovalDialogPrompt::ApprovalDialogPrompt(QWidget* screen) : m_screen(screen) {}

QCoro::Task<std::optional<Approver>> ApprovalDialogPrompt::ask(ApprovalRequest request,
                                                               Check check) {
    QPointer<ApprovalDialog> dialog = new ApprovalDialog(request, std::move(check), m_screen);
    dialog->open();
    // Not deleted on close: a deleted dialog would drop the resumption of this coroutine. A
    // dialog that goes with its screen leaves the action waiting, never done.
    co_await qCoro(dialog.data(), &QDialog::finished);
    // Without a window manager nobody gives the keyboard back to the cashier's window.
    if (QWidget* screen = dialog->parentWidget()) {
        screen->window()->activateWindow();
    }
    const std::optional<Approver> approver = dialog->approver();
    dialog->deleteLater();
    co_return approver;
}
