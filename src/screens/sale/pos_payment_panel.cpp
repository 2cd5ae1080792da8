/*
 * Shows the payment side of a sale and passes the cashier's input on to the state. Chips, fields
 * and buttons call into PosSaleState, and redraw() and redrawInputs() copy the state back into the
 * widgets. They are separate, so totals, chips and the button can be refreshed without touching a
 * field being typed in. The constructor ties neither of them to a signal of the state, so they
 * have to be called from outside after it changes. Chips are matched to their constants by
 * position, so the order in which they are added matters.
 */
#include "screens/sale/pos_payment_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <array>
#include <optional>

#include "sale/pos_sale_state.h"
#include "screens/sale/pos_widgets.h"
#include "utils/number_text.h"
#include "widgets/kept_push_button.h"
#include "widgets/plain_label.h"
#include "widgets/progress_spinner.h"
#include "widgets/theme.h"

using namespace PosWidgets;

namespace {

// value is what the state is given and compared with, and it also ends the chip's objectName;
// label is source text that is translated when the chip is built.
struct Method {
    const char* value;
    const char* label;
};
// The macro only marks the labels for translation, since these constants exist before a translator
// can be asked. redraw() pairs this array with m_methods by index, so both must keep the same
// order.
constexpr std::array<Method, 3> kMethods{
    {{"cash", QT_TRANSLATE_NOOP("PosPaymentPanel", "Cash")},
     {"card", QT_TRANSLATE_NOOP("PosPaymentPanel", "Card")},
     {"transfer", QT_TRANSLATE_NOOP("PosPaymentPanel", "Transfer")}}};
// The values are whole currency units. Each one is both the amount passed to quickCash() and the
// number written on its chip.
constexpr std::array<int, 5> kQuickCash{1000, 2000, 5000, 10000, 20000};

QString chipStyle() {
    return QStringLiteral(
               "QPushButton { background: %1; color: %2; border: 1px solid %3; "
               "border-radius: 16px; padding: 6px 12px; font-weight: 600; }"
               "QPushButton:checked { background: %4; color: %5; border-color: %6; }"
               "QPushButton:hover { border-color: %6; }")
        .arg(styleColour(AppColors::surface), styleColour(AppColors::textStrong),
             styleColour(AppColors::outlineStrong), styleColour(AppColors::primaryTint),
             styleColour(AppColors::primaryStrong), styleColour(AppColors::primary));
}

// The face needs its ampersands escaped, because Qt reads a single one as a mnemonic mark; the
// accessible name takes the label as it is.
QPushButton* chip(const QString& label, const QString& name, bool checkable) {
    auto* button = new KeptPushButton(escapeAmpersands(label));
    button->setObjectName(name);
    button->setAccessibleName(label);
    button->setCheckable(checkable);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(chipStyle());
    return button;
}

QLineEdit* field(const QString& label, const QString& name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setAccessibleName(label);
    edit->setPlaceholderText(label);
    return edit;
}

}  // namespace

// Widgets made in the initialiser list have no parent yet; the layouts in the body take them in
// and so give them their owner.
PosPaymentPanel::PosPaymentPanel(PosSaleState& state, QWidget* parent)
    : QWidget(parent),
      m_state(state),
      m_total(plainLabel(QString(), 22, 800, AppColors::onPrimary)),
      m_cashPart(new QWidget),
      m_symbol(plainLabel(QString(), 18, 600, AppColors::textMedium)),
      m_amount(field(tr("Amount Paid"), QStringLiteral("amountPaidField"))),
      m_change(plainLabel(QString(), 16, 700, AppColors::success)),
      m_customerFields(new QWidget),
      m_customerToggle(new QPushButton),
      m_customerName(field(tr("Customer Name"), QStringLiteral("customerNameField"))),
      m_customerPhone(field(tr("Customer Phone"), QStringLiteral("customerPhoneField"))),
      m_complete(labelledButton(MaterialIcon::checkCircle, tr("Complete Sale"),
                                QStringLiteral("completeSaleButton"))),
      m_completeSpinner(new ProgressSpinner(22, 3, AppColors::onPrimary)) {
    setObjectName(QStringLiteral("paymentPanel"));
    setFixedWidth(360);
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#paymentPanel { background: %1; border-left: 1px solid %2; }")
                      .arg(styleColour(AppColors::surface), styleColour(AppColors::outline)));

    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("paymentHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(
        QStringLiteral("#paymentHeader { background: %1; }").arg(styleColour(AppColors::primary)));
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(20, 16, 20, 16);
    headerColumn->addWidget(plainLabel(tr("Payment"), 16, 600, AppColors::onPrimary));
    m_total->setObjectName(QStringLiteral("paymentTotal"));
    headerColumn->addWidget(m_total);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);
    column->addWidget(plainLabel(tr("Payment Method"), 14, 600, AppColors::textStrong));
    auto* methods = new QHBoxLayout;
    for (const Method& method : kMethods) {
        // The key table finds these chips by name, such as "methodChip_cash", so the prefix and
        // the values must match it.
        QPushButton* button = chip(
            tr(method.label), QStringLiteral("methodChip_") + QLatin1String(method.value), true);
        const QString value = QString::fromLatin1(method.value);
        // clicked comes from the cashier only. toggled would also fire when redraw() sets the
        // chip, and would call back into the state.
        connect(button, &QPushButton::clicked, this,
                [this, value] { m_state.setPaymentMethod(value); });
        methods->addWidget(button, 1);
        m_methods.push_back(button);
    }
    column->addLayout(methods);

    auto* cash = new QVBoxLayout(m_cashPart);
    cash->setContentsMargins(0, 0, 0, 0);
    cash->setSpacing(8);
    cash->addWidget(plainLabel(tr("Amount Paid"), 13, 500, AppColors::textMedium));
    auto* amountLine = new QHBoxLayout;
    amountLine->addWidget(m_symbol);
    // Enter here pays nothing: only "Complete Sale" does.
    acceptAmountsOnly(m_amount);
    amountLine->addWidget(m_amount, 1);
    cash->addLayout(amountLine);
    m_change->setObjectName(QStringLiteral("changeLine"));
    cash->addWidget(m_change);
    auto* chips = new QGridLayout;
    chips->setSpacing(6);
    QPushButton* exact = chip(tr("Exact"), QStringLiteral("quickCash_exact"), false);
    // Passes no amount: the state settles what "Exact" means at the moment of the click.
    connect(exact, &QPushButton::clicked, this, [this] { m_state.quickCash(std::nullopt); });
    chips->addWidget(exact, 0, 0);
    // "Exact" takes index 0, which is why redraw() labels the chips from index 1 on.
    m_quickCash.push_back(exact);
    int cell = 1;
    for (const int value : kQuickCash) {
        // The label stays empty here, because it needs the currency symbol that redraw() reads
        // from the state.
        QPushButton* button =
            chip(QString(), QStringLiteral("quickCash_") + QString::number(value), false);
        connect(button, &QPushButton::clicked, this,
                [this, value] { m_state.quickCash(static_cast<double>(value)); });
        // Three chips to a row, counting on from "Exact" in cell 0: 1000 is cell 1, so row 0,
        // column 1; 5000 is cell 3, so row 1, column 0; 20000 is cell 5, so row 1, column 2.
        chips->addWidget(button, cell / 3, cell % 3);
        m_quickCash.push_back(button);
        ++cell;
    }
    cash->addLayout(chips);
    column->addWidget(m_cashPart);
    // textEdited reports typing but not setText(), so redrawInputs() can fill the field without
    // sending the text back to the state. The customer fields rely on the same difference.
    connect(m_amount, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_state.setAmountPaidText(text); });

    m_customerToggle->setObjectName(QStringLiteral("customerToggle"));
    m_customerToggle->setText(tr("Customer (optional)"));
    m_customerToggle->setAccessibleName(tr("Customer (optional)"));
    m_customerToggle->setCheckable(true);
    m_customerToggle->setProperty("flat", true);
    m_customerToggle->setStyleSheet(QStringLiteral("text-align: left; padding: 8px 0;"));
    auto* customer = new QVBoxLayout(m_customerFields);
    customer->setContentsMargins(0, 0, 0, 0);
    m_customerPhone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    customer->addWidget(m_customerName);
    customer->addWidget(m_customerPhone);
    // Matches the toggle, which starts unchecked. Folding the fields away later only hides them;
    // the name and phone already given to the state stay there.
    m_customerFields->hide();
    connect(m_customerToggle, &QPushButton::toggled, m_customerFields, &QWidget::setVisible);
    connect(m_customerName, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_state.setCustomerName(text); });
    connect(m_customerPhone, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_state.setCustomerPhone(text); });
    column->addWidget(m_customerToggle);
    column->addWidget(m_customerFields);

    // Kept because redraw() takes the icon off while a payment runs and needs it to put back
    // afterwards.
    m_completeIcon = m_complete->icon();
    m_complete->setMinimumHeight(56);
    m_complete->setStyleSheet(QStringLiteral("font-size: 17px;"));
    // The layout sits on the button itself, so the spinner turns in the middle of its face.
    auto* spinnerHolder = new QHBoxLayout(m_complete);
    spinnerHolder->addWidget(m_completeSpinner, 0, Qt::AlignCenter);
    m_completeSpinner->hide();
    connect(m_complete, &QPushButton::clicked, this, [this] { m_state._processPayment(); });
    column->addWidget(m_complete);
    QPushButton* back = new QPushButton(tr("Back to Cart"));
    back->setObjectName(QStringLiteral("backToCartButton"));
    back->setAccessibleName(tr("Back to Cart"));
    back->setProperty("flat", true);
    connect(back, &QPushButton::clicked, this, [this] { m_state.setShowPayment(false); });
    column->addWidget(back);
    column->addStretch();

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    // The panel's white shows through, not the scroll area's grey.
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(header);
    outer->addWidget(scroll, 1);
    // Fills in the total, the symbol and the chip labels, which were created empty.
    redraw();
}

void PosPaymentPanel::redraw() {
    const QString symbol = m_state._currencySymbol();
    const double total = m_state._total();
    m_total->setText(tr("Total: %1").arg(formatMoney(symbol, total)));
    for (std::size_t i = 0; i < m_methods.size(); ++i) {
        // The state decides which chip is checked, whatever the click itself did to it.
        m_methods[i]->setChecked(m_state.paymentMethod() == QLatin1String(kMethods[i].value));
    }
    const bool cash = m_state.paymentMethod() == QStringLiteral("cash");
    m_cashPart->setVisible(cash);
    m_symbol->setText(symbol);
    // Chip i belongs to kQuickCash[i - 1]: chip 1 shows 1000 and chip 5 shows 20000. A chip added
    // without its constant would read past the array.
    for (std::size_t i = 1; i < m_quickCash.size(); ++i) {
        const QString label = symbol + QString::number(kQuickCash[i - 1]);
        m_quickCash[i]->setText(escapeAmpersands(label));
        m_quickCash[i]->setAccessibleName(label);
    }
    // With nothing typed there is no change line at all, rather than one that counts an empty
    // field as a payment.
    const bool showChange = !m_state.amountPaidText().isEmpty();
    m_change->setVisible(cash && showChange);
    if (showChange) {
        const double change = m_state.changeFor(m_state.amountPaid());
        m_change->setText(tr("Change: %1").arg(formatMoney(symbol, change)));
        // A new style sheet replaces the old one whole, so size and weight are repeated beside the
        // colour. A change of exactly 0 takes the success colour; only a negative one takes the
        // error colour.
        m_change->setStyleSheet(
            QStringLiteral("font-size: 16px; font-weight: 700; color: %1;")
                .arg((change >= 0 ? AppColors::success : AppColors::error).name()));
    }
    const bool processing = m_state.isProcessing();
    // Off while a payment runs and after the sale is recorded, so a further press cannot pay for
    // the same sale again.
    m_complete->setEnabled(!processing && !m_state.isRecorded());
    // The text and the icon both go while processing, which leaves the face free for the spinner.
    m_complete->setText(processing ? QString() : tr("Complete Sale"));
    m_complete->setIcon(processing ? QIcon() : m_completeIcon);
    m_completeSpinner->setVisible(processing);
}

void PosPaymentPanel::redrawInputs() {
    const auto take = [](QLineEdit* edit, const QString& text) {
        // setText() moves the cursor to the end even when the text is the same, which would
        // disturb a cashier correcting the middle of a field, so an equal text is left alone.
        if (edit->text() != text) {
            edit->setText(text);
        }
    };
    take(m_amount, m_state.amountPaidText());
    take(m_customerName, m_state.customerName());
    take(m_customerPhone, m_state.customerPhone());
}
