/*
 * Builds the page a customer sees, once, from a snapshot of the sale. fromStore copies the store's
 * values into a CustomerDisplayState, the constructor takes that over and picks either the cart
 * page or the thank-you page, and the builders fill the layout from top to bottom out of m_state.
 * Nothing here listens to the store or updates a label later, so showing a changed cart takes a
 * new widget. The amounts on both pages go through money(), which keeps the currency symbol and
 * format alike.
 */
#include "widgets/customer_display_widget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

#include "stores/cart_store.h"
#include "utils/number_text.h"
#include "widgets/elided_label.h"
#include "widgets/theme.h"

namespace {

const QString kDimmed = QStringLiteral("#94A3B8");
const QString kFaint = QStringLiteral("#64748B");
const QString kGreen = QStringLiteral("#22C55E");

// The look is a style sheet on the label itself, so size and weight come from here rather than
// from setFont. Each arg() fills the lowest marker left, so the order colour, size, weight must
// match the string.
QLabel* label(const QString& text, const QString& name, int pixelSize, bool bold,
              const QString& colour, QWidget* parent) {
    auto* item = new QLabel(text, parent);
    item->setObjectName(name);
    item->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: %3;")
                            .arg(colour)
                            .arg(pixelSize)
                            .arg(bold ? 700 : 400));
    return item;
}

// The sheet sets only the colour, which leaves the icon font in force; without that font the code
// point would not draw as the icon.
QLabel* icon(char16_t codePoint, int pixelSize, const QString& colour, QWidget* parent) {
    auto* item = new QLabel(QString(QChar(codePoint)), parent);
    item->setFont(iconFont(pixelSize));
    item->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    item->setAlignment(Qt::AlignCenter);
    return item;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #334155;"));
    return line;
}

}  // namespace

// The values fill the struct by position, so their order must be that of its fields. Neighbours
// share types (subtotal and total, businessName and currencySymbol, thankYouTotal and
// thankYouChange): a swap would compile and show wrong figures. items() is dereferenced, so it has
// to yield a list even for an empty cart.
CustomerDisplayState CustomerDisplayState::fromStore(const CartStore& store) {
    return {*store.items(),       store.subtotal(),       store.total(),
            store.businessName(), store.currencySymbol(), store.staffName(),
            store.showThankYou(), store.thankYouTotal(),  store.thankYouChange(),
            store.voucherCode(),  store.discount()};
}

CustomerDisplayWidget::CustomerDisplayWidget(CustomerDisplayState state, QWidget* parent)
    : QWidget(parent), m_state(std::move(state)) {
    setObjectName(QStringLiteral("customerDisplay"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so. The selector below names the object, so the dark colour is not set on the child
    // widgets as well.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#customerDisplay { background: #0F172A; }"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(32, 32, 32, 32);
    if (m_state.showThankYou) {
        _buildThankYou(page);
    } else {
        _buildCart(page);
    }
}

QString CustomerDisplayWidget::money(double amount) const {
    return formatMoney(m_state.currencySymbol, amount);
}

void CustomerDisplayWidget::_buildCart(QVBoxLayout* page) {
    auto* name = label(m_state.businessName, QStringLiteral("businessName"), 28, true,
                       QStringLiteral("#FFFFFF"), this);
    name->setAlignment(Qt::AlignCenter);
    page->addWidget(name);
    auto* greeting = label(QStringLiteral("Thank you for shopping with us"),
                           QStringLiteral("greeting"), 14, false, kDimmed, this);
    greeting->setAlignment(Qt::AlignCenter);
    page->addWidget(greeting);
    page->addSpacing(16);
    page->addWidget(divider(this));
    // The stretch of 1 gives the lines the free height, which keeps the totals at the bottom of
    // the page however few items there are.
    page->addWidget(buildLines(), 1);
    page->addWidget(divider(this));
    page->addSpacing(16);

    auto* subtotalRow = new QHBoxLayout();
    subtotalRow->addWidget(label(QStringLiteral("Subtotal"), QStringLiteral("subtotalLabel"), 18,
                                 false, kDimmed, this));
    subtotalRow->addStretch();
    subtotalRow->addWidget(label(money(m_state.subtotal), QStringLiteral("subtotalValue"), 18,
                                 false, QStringLiteral("#FFFFFF"), this));
    page->addLayout(subtotalRow);

    // The box needs both a code and a positive discount: a code with a discount of 0 shows
    // nothing. The first test also guards the dereference of voucherCode below.
    if (m_state.voucherCode && m_state.discount > 0) {
        auto* box = new QFrame(this);
        box->setObjectName(QStringLiteral("voucherBox"));
        box->setStyleSheet(
            QStringLiteral("QFrame#voucherBox { background: rgba(34, 197, 94, 0.15); "
                           "border-radius: 12px; }"));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(16, 12, 16, 12);
        row->addWidget(icon(MaterialIcon::localOffer, 22, kGreen, box));
        row->addWidget(label(QStringLiteral("Voucher ") + *m_state.voucherCode,
                             QStringLiteral("voucherLabel"), 16, true, kGreen, box));
        row->addStretch();
        row->addWidget(
            label(QStringLiteral("You saved ") + money(m_state.discount) + QLatin1Char('!'),
                  QStringLiteral("voucherSaving"), 16, true, kGreen, box));
        page->addSpacing(12);
        page->addWidget(box);
    }

    auto* totalBar = new QFrame(this);
    totalBar->setObjectName(QStringLiteral("totalBar"));
    totalBar->setStyleSheet(
        QStringLiteral("QFrame#totalBar { background: #2563EB; border-radius: 16px; }"));
    auto* totalRow = new QHBoxLayout(totalBar);
    totalRow->setContentsMargins(24, 20, 24, 20);
    totalRow->addWidget(label(QStringLiteral("TOTAL"), QStringLiteral("totalLabel"), 24, true,
                              QStringLiteral("#FFFFFF"), totalBar));
    totalRow->addStretch();
    totalRow->addWidget(label(money(m_state.total), QStringLiteral("totalValue"), 28, true,
                              QStringLiteral("#FFFFFF"), totalBar));
    page->addSpacing(16);
    page->addWidget(totalBar);

    if (m_state.staffName) {
        auto* servedBy = label(QStringLiteral("Served by ") + *m_state.staffName,
                               QStringLiteral("servedBy"), 14, false, kDimmed, this);
        servedBy->setAlignment(Qt::AlignCenter);
        page->addSpacing(12);
        page->addWidget(servedBy);
    }
}

// Returns one widget for the caller to place: a centred prompt for an empty cart, otherwise a
// scroll area with a row per item in list order. Either one is a child of this widget from the
// start, so Qt's ownership deletes it.
QWidget* CustomerDisplayWidget::buildLines() {
    if (m_state.items.empty()) {
        auto* empty = new QWidget(this);
        auto* column = new QVBoxLayout(empty);
        column->addStretch();
        column->addWidget(icon(MaterialIcon::shoppingCart, 96, kFaint, empty));
        auto* prompt = label(QStringLiteral("Scan items to begin"), QStringLiteral("emptyCartText"),
                             24, false, kDimmed, empty);
        prompt->setAlignment(Qt::AlignCenter);
        column->addWidget(prompt);
        column->addStretch();
        return empty;
    }
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("cartLines"));
    // Makes the list follow the viewport's width. Without it the list would keep a width of its
    // own, and the names could not stretch or shorten with the page.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Names end in an ellipsis, so the list scrolls only down, with a slim bar on the dark page
    // (a bare "background" rule would reach the bars and draw them hatched).
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea#cartLines, QWidget#cartLinesList { background: transparent; }"
                       "QScrollBar:vertical { background: transparent; width: 8px; margin: 0; }"
                       "QScrollBar::handle:vertical { background: #334155; border-radius: 4px; "
                       "min-height: 32px; }"
                       "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"
                       "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("cartLinesList"));
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 8, 0, 8);
    for (const CartItem& item : m_state.items) {
        auto* row = new QWidget(list);
        row->setObjectName(QStringLiteral("cartLine"));
        auto* columns = new QHBoxLayout(row);
        columns->setContentsMargins(0, 8, 0, 8);
        auto* name = new ElidedLabel(item.product.name, row);
        name->setObjectName(QStringLiteral("lineName"));
        name->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 18px;"));
        columns->addWidget(name, 1);
        columns->addWidget(label(QStringLiteral("x%1").arg(item.quantity),
                                 QStringLiteral("lineQuantity"), 18, false, kDimmed, row));
        auto* lineTotal = label(money(item.lineTotal()), QStringLiteral("lineTotal"), 18, true,
                                QStringLiteral("#FFFFFF"), row);
        lineTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // One width for each row lines the totals up on the right and keeps the quantities' right
        // edges level too.
        lineTotal->setFixedWidth(160);
        columns->addWidget(lineTotal);
        rows->addWidget(row);
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    rows->addStretch();
    // The list is handed over after its layout is filled: QScrollArea wants the layout in place
    // before setWidget(), or the list may not appear.
    scroll->setWidget(list);
    return scroll;
}

// The stretches at the start and end centre the block vertically. The amounts come from the
// thankYou fields, not from total, so the page does not depend on the cart's items.
void CustomerDisplayWidget::_buildThankYou(QVBoxLayout* page) {
    page->addStretch();
    page->addWidget(icon(MaterialIcon::checkCircle, 120, kGreen, this));
    page->addSpacing(24);
    const auto centred = [page](QLabel* item) {
        item->setAlignment(Qt::AlignCenter);
        page->addWidget(item);
    };
    centred(label(QStringLiteral("Thank You!"), QStringLiteral("thankYouTitle"), 36, true,
                  QStringLiteral("#FFFFFF"), this));
    page->addSpacing(16);
    centred(label(QStringLiteral("Total: ") + money(m_state.thankYouTotal),
                  QStringLiteral("thankYouTotal"), 24, false, QStringLiteral("#FFFFFF"), this));
    // Shown for a positive amount only: 2.5 adds a line, and an exact payment with 0 change adds
    // none.
    if (m_state.thankYouChange > 0) {
        centred(label(QStringLiteral("Change: ") + money(m_state.thankYouChange),
                      QStringLiteral("thankYouChange"), 24, true, kGreen, this));
    }
    page->addSpacing(16);
    centred(label(QStringLiteral("Please come again"), QStringLiteral("comeAgain"), 18, false,
                  kDimmed, this));
    if (!m_state.businessName.isEmpty()) {
        centred(label(m_state.businessName, QStringLiteral("thankYouBusiness"), 14, false, kFaint,
                      this));
    }
    page->addStretch();
}
