/*
 * Shows what is to be approved and runs the manager's name and password through the check it was
 * given. tryApproval() locks the inputs, awaits the check, then either stores the approver and
 * accepts the dialog, or shows the refusal and leaves the dialog open. Cancelling stays possible
 * while a check runs, so its answer is used only if the dialog still exists and is visible. The
 * approver is read from the dialog after it has finished.
 */
#include "screens/approval/approval_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "screens/approval/approval_texts.h"
#include "utils/failure.h"
#include "utils/failure_translation.h"
#include "widgets/glyph.h"
#include "widgets/labelled_text_field.h"
#include "widgets/password_field.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

namespace {

QLabel* line(const QString& text, int pixelSize, int weight, const QString& objectName) {
    QLabel* label = wrappedLabel(text, pixelSize, weight, AppColors::textStrong, objectName);
    label->setAccessibleName(text);
    return label;
}

}  // namespace

ApprovalDialog::ApprovalDialog(const ApprovalRequest& request, ApprovalPrompt::Check check,
                               QWidget* parent)
    : QDialog(parent),
      m_check(std::move(check)),
      m_name(new LabelledTextField(QStringLiteral("approverName"), tr("Approver's staff name"),
                                   MaterialIcon::person)),
      m_password(new PasswordField(QStringLiteral("approverPassword"), tr("Password"),
                                   MaterialIcon::lock)),
      m_refusal(
          wrappedLabel(QString(), 13, 500, AppColors::error, QStringLiteral("approvalRefusal"))),
      m_cancel(new QPushButton(tr("Cancel"))),
      m_approve(new QPushButton(tr("Approve"))) {
    setObjectName(QStringLiteral("approvalDialog"));
    setModal(true);
    setMinimumWidth(440);
    const QString title = tr("Manager Approval");
    setWindowTitle(title);
    setAccessibleName(title);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 18);
    column->setSpacing(10);
    auto* heading = new QHBoxLayout;
    heading->addWidget(Glyph::label(MaterialIcon::lock, 28, AppColors::primary));
    heading->addWidget(
        plainLabel(title, 20, 700, AppColors::textStrong, QStringLiteral("approvalTitle")), 1);
    column->addLayout(heading);

    column->addWidget(
        line(ApprovalTexts::actionName(request.action), 16, 700, QStringLiteral("approvalAction")));
    // The line, the change and the reason get a row only when the request carries them, so no
    // blank rows appear.
    if (!request.line.isEmpty()) {
        column->addWidget(line(request.line, 14, 500, QStringLiteral("approvalLine")));
    }
    if (!request.change.isEmpty()) {
        column->addWidget(line(request.change, 15, 600, QStringLiteral("approvalChange")));
    }
    if (request.reason) {
        column->addWidget(
            line(tr("Reason: %1").arg(*request.reason), 13, 400, QStringLiteral("approvalReason")));
    }
    column->addSpacing(4);
    column->addWidget(m_name);
    column->addWidget(m_password);
    // Hidden until the first refusal, so an empty message takes no room in the column.
    m_refusal->hide();
    column->addWidget(m_refusal);

    m_cancel->setObjectName(QStringLiteral("approvalCancelButton"));
    m_cancel->setAccessibleName(m_cancel->text());
    m_cancel->setProperty("flat", true);
    // Buttons in a dialog are auto-default in Qt: with the focus on Cancel, Enter would press it
    // instead of Approve.
    m_cancel->setAutoDefault(false);
    m_approve->setObjectName(QStringLiteral("approvalApproveButton"));
    m_approve->setAccessibleName(m_approve->text());
    m_approve->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_approve);
    column->addSpacing(6);
    column->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    connect(m_approve, &QPushButton::clicked, this, [this] { tryApproval(); });
}

// The name field takes the focus at each showing, so the manager can type without reaching for the
// mouse.
void ApprovalDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_name->input()->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<> ApprovalDialog::tryApproval() {
    if (m_busy) {
        co_return;
    }
    // Cancelling only hides the dialog, while its screen going away can delete it. After the await
    // both cases are checked, and no member may be touched before that.
    QPointer<ApprovalDialog> self(this);
    setBusy(true);
    std::optional<Approver> approver;
    QString refusal;
    try {
        // Named before the await: GCC 12 mishandles temporaries in a co_await.
        QCoro::Task<Approver> checking = m_check(m_name->text(), m_password->text());
        approver = co_await std::move(checking);
    } catch (const Failure& failure) {
        refusal = failure.message();
    }
    // Cancelled meanwhile: the answer is for nobody.
    if (!self || !isVisible()) {
        co_return;
    }
    setBusy(false);
    if (approver) {
        // Stored before accept(), which emits finished: whoever waits for that signal reads
        // approver() next.
        m_approver = std::move(approver);
        accept();
        co_return;
    }
    // Reached only when the check threw. The name stays for the next try and only the password is
    // emptied. The inputs were enabled again above, since a disabled field cannot take the focus.
    m_refusal->setText(FailureTranslation::translated(refusal));
    m_refusal->setAccessibleName(m_refusal->text());
    m_refusal->show();
    m_password->setText(QString());
    m_password->input()->setFocus(Qt::OtherFocusReason);
}

// Cancel is left out of the list, so a slow check can still be abandoned.
void ApprovalDialog::setBusy(bool busy) {
    m_busy = busy;
    for (QWidget* control : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_password),
                             static_cast<QWidget*>(m_approve)}) {
        control->setEnabled(!busy);
    }
}
