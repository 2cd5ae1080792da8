/*
 * Shows the cart's sums and sends the cashier's actions to the sale state; its only arithmetic is
 * adding VAT to the taxable amount. A click or an edit calls a method of the state, and the
 * widgets follow when redraw() or redrawInputs() reads the state again. No signal of the state is
 * connected here, so the owner must make those calls. The voucher field has its own method, so
 * redrawing the sums leaves the typed text alone.
 */
#include "screens/sale/pos_totals_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "sale/pos_sale_state.h"
#include "screens/sale/pos_widgets.h"
#include "utils/number_text.h"
#include "widgets/framed_line_edit.h"
#include "widgets/glyph.h"
#include "widgets/kept_push_button.h"
#include "widgets/plain_label.h"
#include "widgets/progress_spinner.h"
#include "widgets/theme.h"

using namespace PosWidgets;

namespace {

// Puts one label at each end of a line. The labels get a parent when the returned layout is
// installed in a widget, so the caller must do that.
QHBoxLayout* pairLine(QLabel* left, QLabel* right) {
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(left);
    line->addStretch();
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(right);
    return line;
}

}  // namespace

PosTotalsPanel::PosTotalsPanel(PosSaleState& state, QWidget* parent)
    : QWidget(parent),
      m_state(state),
      m_subtotal(plainLabel(QString(), 15, 600, AppColors::textStrong)),
      m_appliedRow(new QWidget),
      m_appliedText(plainLabel(QString(), 14, 600, AppColors::success)),
      m_appliedAmount(plainLabel(QString(), 14, 700, AppColors::success)),
      m_voucherEntry(new QWidget),
      m_voucherField(new FramedLineEdit(7, 11)),
      m_apply(new KeptPushButton(tr("Apply"))),
      m_applySpinner(new ProgressSpinner(16, 2, AppColors::primary)),
      m_vatRow(new QWidget),
      m_vatLabel(plainLabel(QString(), 14, 400, AppColors::textMedium)),
      m_vatAmount(plainLabel(QString(), 14, 400, AppColors::textMedium)),
      m_total(plainLabel(QString(), 24, 800, AppColors::primary)),
      m_checkout(
          labelledButton(MaterialIcon::payment, tr("Checkout"), QStringLiteral("checkoutButton"))) {
    setObjectName(QStringLiteral("totalsPanel"));
    fillBackground(this, AppColors::surface);
    m_subtotal->setObjectName(QStringLiteral("subtotalAmount"));
    m_total->setObjectName(QStringLiteral("totalAmount"));
    m_vatRow->setObjectName(QStringLiteral("vatRow"));
    m_vatLabel->setObjectName(QStringLiteral("vatLabel"));
    m_vatAmount->setObjectName(QStringLiteral("vatAmount"));

    // The applied voucher: tag, "Voucher CODE applied", the discount, and a remove button.
    m_appliedRow->setObjectName(QStringLiteral("appliedVoucherRow"));
    m_appliedRow->setAttribute(Qt::WA_StyledBackground);
    m_appliedRow->setStyleSheet(QStringLiteral("#appliedVoucherRow { ") +
                                tintedStyle(AppColors::success) + QStringLiteral(" }"));
    m_appliedText->setObjectName(QStringLiteral("appliedVoucherText"));
    m_appliedAmount->setObjectName(QStringLiteral("appliedVoucherAmount"));
    QPushButton* remove = iconButton(MaterialIcon::close, 18, AppColors::error,
                                     tr("Remove voucher"), QStringLiteral("removeVoucherButton"));
    auto* applied = new QHBoxLayout(m_appliedRow);
    applied->setContentsMargins(10, 6, 6, 6);
    applied->addWidget(Glyph::label(MaterialIcon::tag, 18, AppColors::success));
    applied->addWidget(m_appliedText, 1);
    applied->addWidget(m_appliedAmount);
    applied->addWidget(remove);
    connect(remove, &QPushButton::clicked, this, [this] { m_state._removeVoucher(); });

    m_voucherField->setObjectName(QStringLiteral("voucherField"));
    m_voucherField->setAccessibleName(tr("Voucher code"));
    m_voucherField->setPlaceholderText(tr("Voucher code"));
    m_apply->setObjectName(QStringLiteral("applyVoucherButton"));
    m_apply->setAccessibleName(tr("Apply"));
    m_applySpinner->setObjectName(QStringLiteral("applySpinner"));
    auto* entry = new QHBoxLayout(m_voucherEntry);
    entry->setContentsMargins(0, 0, 0, 0);
    entry->addWidget(Glyph::label(MaterialIcon::tag, 18, AppColors::textMedium));
    entry->addWidget(m_voucherField, 1);
    entry->addWidget(m_applySpinner);
    entry->addWidget(m_apply);
    // textEdited fires for typing but not for setText(), so redrawInputs() does not send the
    // state's own text back to it.
    connect(m_voucherField, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_state.setVoucherText(text); });
    connect(m_voucherField, &QLineEdit::returnPressed, this, [this] { m_state._applyVoucher(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { m_state._applyVoucher(); });

    auto* vat = pairLine(m_vatLabel, m_vatAmount);
    m_vatRow->setLayout(vat);

    QPushButton* clear = labelledButton(MaterialIcon::clear, tr("Clear"),
                                        QStringLiteral("clearButton"), AppColors::primary);
    clear->setProperty("flat", true);
    clear->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %2; }")
            .arg(styleColour(AppColors::surface), styleColour(AppColors::primary)));
    connect(clear, &QPushButton::clicked, this, [this] { m_state.clearSale(); });
    QPushButton* hold = labelledButton(MaterialIcon::schedule, tr("Hold"),
                                       QStringLiteral("holdButton"), AppColors::primary);
    hold->setProperty("flat", true);
    // Hold copies Clear's finished style, so the style has to be set on Clear first.
    hold->setStyleSheet(clear->styleSheet());
    connect(hold, &QPushButton::clicked, this, [this] { m_state.holdSale(); });
    connect(m_checkout, &QPushButton::clicked, this, [this] { m_state.setShowPayment(true); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(clear, 1);
    buttons->addWidget(hold, 1);
    buttons->addWidget(m_checkout, 2);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    column->addLayout(
        pairLine(plainLabel(tr("Subtotal"), 15, 400, AppColors::textMedium), m_subtotal));
    column->addWidget(m_appliedRow);
    column->addWidget(m_voucherEntry);
    column->addWidget(m_vatRow);
    column->addLayout(pairLine(plainLabel(tr("Total"), 24, 800, AppColors::textStrong), m_total));
    column->addLayout(buttons);
    // Runs after the layouts have given each row a parent, since setVisible(true) on a widget
    // without one would open it as a separate window.
    redraw();
}

void PosTotalsPanel::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    // One pixel high at y = 0, inside the top margin of 12, so it crosses no child widget.
    painter.fillRect(0, 0, width(), 1, AppColors::outline);
}

void PosTotalsPanel::redraw() {
    const QString symbol = m_state._currencySymbol();
    const SaleCart& cart = m_state.saleCart();
    // Taken once, so that subtotal, VAT and total below come from the same calculation.
    const SaleTotals totals = cart.totals();
    m_subtotal->setText(formatMoney(symbol, totals.subtotal));
    const bool applied = cart.voucherApplied();
    // One of the two rows shows at a time: the applied voucher takes the place of the code field.
    m_appliedRow->setVisible(applied);
    m_voucherEntry->setVisible(!applied);
    if (applied) {
        m_appliedText->setText(
            tr("Voucher %1 applied").arg(cart.voucherCode().value_or(QString())));
        // The minus sign is text put in front, so voucherDiscount() is expected as a positive
        // amount: a discount of 5 appears as minus 5.
        m_appliedAmount->setText(QStringLiteral("\u2212") +
                                 formatMoney(symbol, cart.voucherDiscount()));
    }
    const bool applying = cart.isApplyingVoucher();
    // While a voucher is being applied the button is disabled and blank and the spinner beside it
    // shows, so the button cannot be clicked a second time.
    m_apply->setEnabled(!applying);
    m_apply->setText(applying ? QString() : tr("Apply"));
    m_applySpinner->setVisible(applying);
    // VAT that is switched on but comes to 0 leaves the row out.
    const bool showVat = cart.vatEnabled() && totals.vat > 0;
    m_vatRow->setVisible(showVat);
    if (showVat) {
        // Only %1 is a placeholder and the percent sign after it stays: a rate text of 7.5 gives
        // "VAT (7.5%)".
        m_vatLabel->setText(tr("VAT (%1%)").arg(shortestDoubleText(cart.vatRate())));
        m_vatAmount->setText(formatMoney(symbol, totals.vat));
    }
    // Built from the taxable amount, not the subtotal: 90 taxable with 18 VAT shows 108. The
    // voucher discount is not subtracted here, so it counts only as far as the taxable amount
    // already reflects it.
    m_total->setText(formatMoney(symbol, totals.taxable + totals.vat));
    m_checkout->setEnabled(!m_state.isProcessing());
}

void PosTotalsPanel::redrawInputs() {
    // setText() moves the cursor to the end and drops the undo history. Skipping it when the texts
    // match lets the cashier edit in the middle of a code while redraws come in.
    if (m_voucherField->text() != m_state.voucherText()) {
        m_voucherField->setText(m_state.voucherText());
    }
}
