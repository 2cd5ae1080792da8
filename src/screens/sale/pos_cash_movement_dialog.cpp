/*
 * Takes an amount and a reason, and offers acceptance only once both are usable. Each edit of
 * either field runs updateRecordButton, which reads amount() and reason(), the same two readers a
 * caller uses after the dialog is accepted, so the button and the caller judge the same values.
 * Nothing is stored on acceptance: both readers parse the live fields on each call, so they must
 * be read while the dialog still exists.
 */
#include "screens/sale/pos_cash_movement_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "sale/cash_movements.h"
#include "screens/sale/pos_widgets.h"
#include "utils/number_text.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

using namespace PosWidgets;

PosCashMovementDialog::PosCashMovementDialog(CashMovement::Kind kind, const QString& currencySymbol,
                                             const QStringList& reasons, QWidget* parent)
    : QDialog(parent),
      m_kind(kind),
      m_amount(new QLineEdit),
      m_reason(new QComboBox),
      m_record(new QPushButton(tr("Record"))) {
    const QString title = CashMovements::titleOf(kind);
    setObjectName(QStringLiteral("cashMovementDialog"));
    setModal(true);
    setWindowTitle(title);
    setAccessibleName(title);
    setMinimumWidth(400);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 18);
    column->setSpacing(10);
    QLabel* heading = plainLabel(title, 20, 700, AppColors::textStrong);
    heading->setObjectName(QStringLiteral("cashMovementTitle"));
    column->addWidget(heading);

    const QString amountLabel = tr("Amount");
    column->addWidget(plainLabel(amountLabel, 13, 500, AppColors::textMedium));
    auto* amountLine = new QHBoxLayout;
    amountLine->addWidget(plainLabel(currencySymbol, 15, 600, AppColors::textStrong));
    m_amount->setObjectName(QStringLiteral("cashMovementAmount"));
    m_amount->setAccessibleName(amountLabel);
    acceptAmountsOnly(m_amount);
    amountLine->addWidget(m_amount, 1);
    column->addLayout(amountLine);

    const QString reasonLabel = tr("Reason");
    column->addWidget(plainLabel(reasonLabel, 13, 500, AppColors::textMedium));
    m_reason->setObjectName(QStringLiteral("cashMovementReason"));
    m_reason->setAccessibleName(reasonLabel);
    m_reason->setEditable(true);
    // Without this, Enter in the editable box would add the typed reason to the list.
    m_reason->setInsertPolicy(QComboBox::NoInsert);
    m_reason->addItems(reasons);
    // Nothing is picked for the cashier: the reason is always chosen or typed.
    m_reason->setCurrentIndex(-1);
    // lineEdit() is null until setEditable(true) has run, so these two calls must stay below it.
    m_reason->lineEdit()->setPlaceholderText(tr("Pick or type a reason"));
    m_reason->lineEdit()->setMaxLength(40);
    column->addWidget(m_reason);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const QString cancelLabel = tr("Cancel");
    auto* cancel = new QPushButton(cancelLabel);
    cancel->setObjectName(QStringLiteral("cashMovementCancel"));
    cancel->setAccessibleName(cancelLabel);
    buttons->addWidget(cancel);
    m_record->setObjectName(QStringLiteral("cashMovementRecord"));
    m_record->setAccessibleName(m_record->text());
    m_record->setDefault(true);
    buttons->addWidget(m_record);
    column->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_record, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_amount, &QLineEdit::textChanged, this, &PosCashMovementDialog::updateRecordButton);
    connect(m_reason, &QComboBox::currentTextChanged, this,
            &PosCashMovementDialog::updateRecordButton);
    // The signals report later edits only. No reason is picked yet, so this first call disables
    // the button.
    updateRecordButton();
    m_amount->setFocus();
}

double PosCashMovementDialog::amount() const {
    // Text that does not parse counts as 0.0, which updateRecordButton refuses like a typed zero.
    return parseDecimal(m_amount->text()).value_or(0.0);
}

QString PosCashMovementDialog::reason() const {
    return m_reason->currentText().trimmed();
}

void PosCashMovementDialog::updateRecordButton() {
    // The amount is judged in whole hundredths: 0.004 rounds to 0 and leaves the button off, 0.01
    // gives 1 and passes, and a negative amount fails. amount() itself still returns the value
    // unrounded.
    m_record->setEnabled(std::round(amount() * 100.0) >= 1.0 && !reason().isEmpty());
}
