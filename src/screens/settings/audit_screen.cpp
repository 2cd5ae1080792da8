#include "screens/settings/audit_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <exception>
#include <utility>

#include "screens/approval/approval_texts.h"
#include "services/audit_trail.h"
#include "utils/failure.h"
#include "utils/failure_translation.h"
#include "utils/number_text.h"
#include "widgets/navigator.h"
#include "widgets/page_title_bar.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

namespace {

bool countsUnits(ApprovalAction action) {
    return action == ApprovalAction::removeLine || action == ApprovalAction::lowerQuantity;
}

QLabel* text(const QString& shown, int pixelSize, int weight, const QColor& colour,
             const QString& objectName) {
    QLabel* label = wrappedLabel(shown, pixelSize, weight, colour, objectName);
    label->setAccessibleName(shown);
    return label;
}

}  // namespace

AuditScreen::AuditScreen(AuditTrail& audit, std::optional<QString> shiftId, QString currencySymbol,
                         Navigator& navigator, QWidget* parent)
    : QWidget(parent),
      m_audit(audit),
      m_shiftId(std::move(shiftId)),
      m_symbol(std::move(currencySymbol)),
      m_rows(new QVBoxLayout),
      m_message(text(tr("Loading\u2026"), 14, 400, AppColors::textMedium,
                     QStringLiteral("auditMessage"))) {
    setObjectName(QStringLiteral("auditScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* bar = new PageTitleBar(tr("Audit"));
    connect(bar, &PageTitleBar::backRequested, this, [&navigator] { navigator.pop(); });
    outer->addWidget(bar);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("auditScroll"));
    scroll->setAccessibleName(tr("Audit"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* canvas = new QWidget;
    canvas->setObjectName(QStringLiteral("page"));
    auto* centred = new QHBoxLayout(canvas);
    centred->setContentsMargins(24, 24, 24, 24);
    auto* holder = new QWidget;
    holder->setMaximumWidth(640);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(text(tr("Corrections and approvals of this shift, oldest first."), 13, 400,
                           AppColors::textMedium, QStringLiteral("auditNote")));
    column->addWidget(m_message);
    m_rows->setSpacing(10);
    column->addLayout(m_rows);
    centred->addStretch(1);
    centred->addWidget(holder, 1000, Qt::AlignTop);
    centred->addStretch(1);
    scroll->setWidget(canvas);
    outer->addWidget(scroll, 1);
    load();
}

QCoro::Task<> AuditScreen::load() {
    if (!m_shiftId) {
        render({});
        co_return;
    }
    QPointer<AuditScreen> self(this);
    std::vector<AuditEntry> rows;
    QString failure;
    try {
        // Named before the await: GCC 12 mishandles temporaries in a co_await.
        QCoro::Task<std::vector<AuditEntry>> reading = m_audit.shiftRows(*m_shiftId);
        rows = co_await std::move(reading);
    } catch (const Failure& error) {
        failure = error.message();
    }
    if (!self) {
        co_return;
    }
    if (!failure.isEmpty()) {
        m_message->setText(
            tr("The audit trail cannot be read: %1").arg(FailureTranslation::translated(failure)));
        m_message->setAccessibleName(m_message->text());
        co_return;
    }
    render(rows);
}

void AuditScreen::render(const std::vector<AuditEntry>& rows) {
    m_message->setVisible(rows.empty());
    m_message->setText(tr("Nothing corrected in this shift yet."));
    m_message->setAccessibleName(m_message->text());
    for (const AuditEntry& entry : rows) {
        m_rows->addWidget(rowOf(entry));
    }
}

QWidget* AuditScreen::rowOf(const AuditEntry& entry) const {
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("auditRow"));
    frame->setProperty("card", true);
    auto* lines = new QVBoxLayout(frame);
    lines->setContentsMargins(16, 12, 16, 12);
    lines->setSpacing(3);
    const QString what = entry.at.toLocal().toQDateTime().toString(QStringLiteral("HH:mm")) +
                         QStringLiteral("  ") + ApprovalTexts::actionName(entry.action);
    lines->addWidget(text(what, 15, 700, AppColors::textStrong, QStringLiteral("auditWhat")));
    if (entry.productName) {
        lines->addWidget(
            text(*entry.productName, 14, 500, AppColors::textStrong, QStringLiteral("auditLine")));
    }
    if (entry.before || entry.after) {
        const auto shown = [&](std::optional<double> value) {
            if (!value) {
                return QString();
            }
            return countsUnits(entry.action) ? QString::number(*value, 'f', 0)
                                             : formatMoney(m_symbol, *value);
        };
        const QString change =
            entry.before ? shown(entry.before) + QStringLiteral(" \u2192 ") + shown(entry.after)
                         : shown(entry.after);
        lines->addWidget(
            text(change, 14, 600, AppColors::textStrong, QStringLiteral("auditChange")));
    }
    const QString approver = entry.approver ? tr("Approver: %1").arg(entry.approver->fullName)
                                            : tr("Approver: none needed");
    lines->addWidget(
        text(tr("Cashier: %1").arg(entry.cashierName) + QStringLiteral(" \u00B7 ") + approver, 13,
             400, AppColors::textMedium, QStringLiteral("auditPeople")));
    if (entry.reason) {
        lines->addWidget(text(tr("Reason: %1").arg(*entry.reason), 13, 400, AppColors::textMedium,
                              QStringLiteral("auditReason")));
    }
    frame->setAccessibleName(what);
    return frame;
}
