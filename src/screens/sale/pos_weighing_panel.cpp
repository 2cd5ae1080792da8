/*
 * Shows a running weighing: the item, its price per kilo, the weight, a verdict and the amount,
 * with buttons that take the weight or cancel. redraw() reads all of it from the state's weighing
 * session and hides the panel when none is open. No signal of the state is connected here, so the
 * owner has to call redraw() as readings arrive. Both buttons only call the state; the panel
 * itself changes at the next redraw().
 */
#include "screens/sale/pos_weighing_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "sale/pos_sale_state.h"
#include "sale/sale_weighing.h"
#include "screens/sale/pos_key_hint.h"
#include "screens/sale/pos_widgets.h"
#include "utils/number_text.h"
#include "widgets/glyph.h"
#include "widgets/kept_push_button.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

using namespace PosWidgets;

namespace {

using Verdict = WeighingSession::Verdict;

// The cases that end in the warning colour are listed by name instead of under a default, so a
// compiler that checks switches can point out a verdict added later. The return after the switch
// serves those cases.
const QColor& verdictColour(Verdict verdict) {
    switch (verdict) {
        case Verdict::Ready:
            return AppColors::success;
        case Verdict::NotResponding:
        case Verdict::Fault:
            return AppColors::error;
        case Verdict::LiftFirst:
        case Verdict::OverRange:
        case Verdict::BelowZero:
        case Verdict::Moving:
        case Verdict::Empty:
            break;
    }
    return AppColors::warning;
}

}  // namespace

PosWeighingPanel::PosWeighingPanel(PosSaleState& state, QWidget* parent)
    : QWidget(parent),
      m_state(state),
      m_product(elidedLabel(QString(), 17, 700, AppColors::textStrong,
                            QStringLiteral("weighingProduct"))),
      m_pricePerKilo(plainLabel(QString(), 14, 500, AppColors::textMedium,
                                QStringLiteral("weighingPricePerKilo"))),
      m_weight(
          plainLabel(QString(), 34, 800, AppColors::textStrong, QStringLiteral("weighingWeight"))),
      m_verdict(
          plainLabel(QString(), 14, 700, AppColors::success, QStringLiteral("weighingVerdict"))),
      m_tare(plainLabel(QString(), 13, 500, AppColors::textMedium, QStringLiteral("weighingTare"))),
      m_amount(
          plainLabel(QString(), 24, 800, AppColors::primary, QStringLiteral("weighingAmount"))),
      m_take(labelledButton(MaterialIcon::addCircle, tr("Add to Cart"),
                            QStringLiteral("takeWeightButton"))) {
    setObjectName(QStringLiteral("weighingPanel"));
    setAccessibleName(tr("Weighing"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#weighingPanel { ") + tintedStyle(AppColors::primary) +
                  QStringLiteral(" }"));
    m_take->setMinimumHeight(44);
    QPushButton* cancel = new KeptPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelWeighingButton"));
    cancel->setAccessibleName(tr("Cancel"));
    cancel->setProperty("flat", true);
    cancel->setMinimumHeight(44);
    cancel->setCursor(Qt::PointingHandCursor);
    PosKeyHint::attach(m_take, tr("Enter"), tr("Enter"));
    PosKeyHint::attach(cancel, tr("Esc"), tr("Escape"));

    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(Glyph::label(MaterialIcon::scale, 24, AppColors::primary));
    top->addWidget(m_product, 1);
    top->addWidget(m_pricePerKilo);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(14);
    middle->addWidget(m_weight);
    m_verdict->setAttribute(Qt::WA_StyledBackground);
    middle->addWidget(m_verdict, 0, Qt::AlignVCenter);
    middle->addStretch(1);
    middle->addWidget(m_amount, 0, Qt::AlignVCenter);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_tare);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(m_take);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    column->addLayout(top);
    column->addLayout(middle);
    column->addLayout(buttons);

    connect(m_take, &QPushButton::clicked, this, [this] { m_state.takeWeight(); });
    connect(cancel, &QPushButton::clicked, this, [this] { m_state.closeWeighing(); });
    // Hidden until redraw() finds an open weighing.
    setVisible(false);
}

void PosWeighingPanel::redraw() {
    const SaleWeighing* weighing = m_state.weighing();
    const bool open = weighing && weighing->isOpen();
    setVisible(open);
    // Past this point weighing is known not to be null. The labels keep their old texts while the
    // panel is hidden.
    if (!open) {
        return;
    }
    const WeighingSession& session = weighing->session();
    const QString symbol = m_state._currencySymbol();
    // A weighing may be open before an item is chosen; the weight can show all the same, but no
    // price or amount.
    const std::optional<Product>& product = session.product();
    if (product) {
        m_product->setText(product->name);
        m_pricePerKilo->setText(tr("%1 / kg").arg(formatMoney(symbol, product->sellingPrice)));
    } else {
        m_product->setText(tr("Scan or pick the item to weigh"));
        m_pricePerKilo->clear();
    }
    m_pricePerKilo->setVisible(product.has_value());

    const std::optional<ScaleReading>& reading = session.reading();
    const Verdict verdict = session.verdict();
    // A reading may still be held when the verdict is NotResponding; its weight is then left out
    // and a dash shown. The later uses of reading->grams lean on this flag, as it also proves that
    // both optionals hold a value.
    const bool weighs = verdict != Verdict::NotResponding && reading && reading->grams;
    m_weight->setText(weighs ? WeighingSession::kilograms(*reading->grams)
                             : QStringLiteral("\u2014 kg"));
    const QColor& colour = verdictColour(verdict);
    m_verdict->setText(session.message());
    // Sets the whole style sheet, so the size and weight chosen in the constructor are repeated
    // here.
    m_verdict->setStyleSheet(
        QStringLiteral("font-size: 14px; font-weight: 700; color: %1; padding: 4px 10px; %2")
            .arg(colour.name(), tintedStyle(colour)));
    // Tests weighs first, which guarantees that reading holds a value.
    const bool tared = weighs && reading->tareGrams.has_value();
    m_tare->setVisible(tared);
    if (tared) {
        m_tare->setText(tr("Tare %1").arg(WeighingSession::kilograms(*reading->tareGrams)));
    }
    // A weight of 0 or less gets no amount. A weight that is still moving does get one, since
    // Ready is asked for only by the button below.
    const bool priced = product && weighs && *reading->grams > 0;
    m_amount->setVisible(priced);
    if (priced) {
        // This is the price of the line made for this weight, not the price per kilo shown above.
        m_amount->setText(formatMoney(
            symbol, WeighingSession::weighedLine(*product, *reading->grams).sellingPrice));
    }
    // Both are needed: an item without a Ready verdict, or a Ready verdict without an item, leaves
    // the button off.
    m_take->setEnabled(product && verdict == Verdict::Ready);
}
