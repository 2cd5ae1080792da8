/*
 * Turns a customer view into widgets, either by building a whole page or by refreshing the one in
 * place. A view given to showView() first goes through keepsPage(), which compares it with m_view
 * and with what is drawn; only then does it replace m_view, which the text and money helpers read.
 * A rebuild deletes the page and resets the pointers into it, while a refresh rewrites texts and
 * matches rows to lines by position. Null pointers among the cart page's members thus record which
 * optional parts are absent, and both paths fill the cart through showCartTexts() and showLine().
 */
#include "screens/customer/customer_display_widget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "utils/number_text.h"
#include "widgets/elided_label.h"
#include "widgets/glyph.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

namespace {

// Font and colour are set on the label, not by a style sheet of its own: a long cart builds a
// row of labels per line.
QLabel* label(const QString& text, const QString& name, int pixelSize, bool bold,
              const QColor& colour, QWidget* parent) {
    auto* item = new QLabel(text, parent);
    item->setObjectName(name);
    setTextLook(item, pixelSize, bold ? 700 : 400, colour);
    return item;
}

QLabel* icon(char16_t codePoint, int pixelSize, const QColor& colour, QWidget* parent) {
    QLabel* item = Glyph::label(codePoint, pixelSize, colour, parent);
    item->setAlignment(Qt::AlignCenter);
    return item;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(
        QStringLiteral("background: %1;").arg(styleColour(AppColors::customerDivider)));
    return line;
}

}  // namespace

// The outer layout has to exist before buildPage(), which adds the page to layout(). It lives as
// long as the widget, while the pages inside it come and go.
CustomerDisplayWidget::CustomerDisplayWidget(CustomerView view, QWidget* parent)
    : QWidget(parent), m_view(std::move(view)) {
    setObjectName(QStringLiteral("customerDisplay"));
    // A QWidget subclass paints no style sheet background without this attribute. The object name
    // in the rule below keeps the colour off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#customerDisplay { background: %1; }")
                      .arg(styleColour(AppColors::customerBackground)));
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    buildPage();
}

void CustomerDisplayWidget::showView(CustomerView view) {
    // Asked before m_view is replaced, since the old view is one side of the comparison.
    if (!keepsPage(view)) {
        m_view = std::move(view);
        buildPage();
        return;
    }
    // Stored before anything is redrawn: showCartTexts() reads m_view, and so does money() for
    // each line's total.
    m_view = std::move(view);
    showCartTexts();
    // With no list drawn, keepsPage() has already made sure that the new cart is empty too, so
    // there are no rows to match.
    if (!m_lines) {
        return;
    }
    const CartList& lines = *m_view.lines;
    // Rows and lines are paired by index, not by product. With 5 rows and 3 lines, the first 3
    // rows are rewritten and the last 2 deleted; with 3 rows and 4 lines, 3 are rewritten and one
    // is added. Taking the first line out of a cart therefore moves the later texts up a row and
    // drops the last row.
    const std::size_t kept = std::min(m_rows.size(), lines.size());
    for (std::size_t index = 0; index < kept; ++index) {
        showLine(m_rows[index], lines[index]);
    }
    // Deleting the row widget also deletes its labels and takes it out of the layout, so the entry
    // holding those pointers is popped at once.
    while (m_rows.size() > lines.size()) {
        delete m_rows.back().row;
        m_rows.pop_back();
    }
    // The start is read once, before addLine() makes m_rows grow.
    for (std::size_t index = m_rows.size(); index < lines.size(); ++index) {
        addLine(lines[index]);
    }
}

// Compares what is fixed when a page is built. The thank-you page keeps no pointers to its labels,
// so going to, from or between such pages always rebuilds. The saving box and the cashier label
// are created or left out with the page, so a change in either needs a new one. A different
// cashier name still passes, as only has_value() is compared, and showCartTexts() rewrites it.
bool CustomerDisplayWidget::keepsPage(const CustomerView& next) const {
    // The lines are the sale's live list, the same before and after: what was drawn of them
    // tells whether the list or the empty cart's prompt is on the page.
    return !m_view.isThankYou() && !next.isThankYou() &&
           (m_lines != nullptr) == !next.lines->empty() &&
           m_view.showsSaving() == next.showsSaving() &&
           m_view.staffName.has_value() == next.staffName.has_value();
}

void CustomerDisplayWidget::buildPage() {
    // Built again only from the surface's own turn of the event loop, never from inside an
    // event of the old page: it can go at once.
    delete m_page;
    // These pointed into the page just deleted. showCartTexts() takes a non-null m_voucher or
    // m_servedBy as a label to write to, and keepsPage() takes a non-null m_lines as proof that a
    // list is drawn, so all must be reset before the next page is built.
    m_businessName = m_subtotal = m_total = m_voucher = m_saving = m_servedBy = nullptr;
    m_lines = nullptr;
    m_rows.clear();
    m_page = new QWidget(this);
    auto* page = new QVBoxLayout(m_page);
    page->setContentsMargins(32, 32, 32, 32);
    if (m_view.isThankYou()) {
        _buildThankYou(page);
    } else {
        _buildCart(page);
    }
    layout()->addWidget(m_page);
}

QString CustomerDisplayWidget::money(double amount) const {
    return formatMoney(m_view.currencySymbol, amount);
}

QString CustomerDisplayWidget::voucherText() const {
    return tr("Voucher %1").arg(m_view.voucherCode.value_or(QString()));
}

QString CustomerDisplayWidget::savingText() const {
    return tr("You saved %1!").arg(money(m_view.discount));
}

// May be called only while the cart page stands, where the first three labels exist. m_voucher and
// m_saving are created together, so one test covers both.
void CustomerDisplayWidget::showCartTexts() {
    m_businessName->setText(m_view.businessName);
    m_subtotal->setText(money(m_view.subtotal));
    m_total->setText(money(m_view.total));
    if (m_voucher) {
        m_voucher->setText(voucherText());
        m_saving->setText(savingText());
    }
    if (m_servedBy) {
        m_servedBy->setText(tr("Served by %1").arg(m_view.staffName.value_or(QString())));
    }
}

// Labels whose text follows the view start empty and are filled by the showCartTexts() call at the
// end, the same call a refresh uses, so both give the same wording.
void CustomerDisplayWidget::_buildCart(QVBoxLayout* page) {
    m_businessName =
        label(QString(), QStringLiteral("businessName"), 28, true, AppColors::customerText, m_page);
    m_businessName->setAlignment(Qt::AlignCenter);
    page->addWidget(m_businessName);
    auto* greeting = label(tr("Thank you for shopping with us"), QStringLiteral("greeting"), 14,
                           false, AppColors::customerTextDimmed, m_page);
    greeting->setAlignment(Qt::AlignCenter);
    page->addWidget(greeting);
    page->addSpacing(16);
    page->addWidget(divider(m_page));
    // The stretch of 1 gives the list the height left over, which holds the totals at the bottom
    // however few lines there are.
    page->addWidget(buildLines(), 1);
    page->addWidget(divider(m_page));
    page->addSpacing(16);

    auto* subtotalRow = new QHBoxLayout();
    subtotalRow->addWidget(label(tr("Subtotal"), QStringLiteral("subtotalLabel"), 18, false,
                                 AppColors::customerTextDimmed, m_page));
    subtotalRow->addStretch();
    m_subtotal = label(QString(), QStringLiteral("subtotalValue"), 18, false,
                       AppColors::customerText, m_page);
    subtotalRow->addWidget(m_subtotal);
    page->addLayout(subtotalRow);

    if (m_view.showsSaving()) {
        auto* box = new QFrame(m_page);
        box->setObjectName(QStringLiteral("voucherBox"));
        box->setStyleSheet(
            QStringLiteral("QFrame#voucherBox { background: %1; border-radius: 12px; }")
                .arg(styleColour(withAlpha(AppColors::customerSuccess, 38))));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(16, 12, 16, 12);
        row->addWidget(icon(MaterialIcon::localOffer, 22, AppColors::customerSuccess, box));
        m_voucher = label(QString(), QStringLiteral("voucherLabel"), 16, true,
                          AppColors::customerSuccess, box);
        row->addWidget(m_voucher);
        row->addStretch();
        m_saving = label(QString(), QStringLiteral("voucherSaving"), 16, true,
                         AppColors::customerSuccess, box);
        row->addWidget(m_saving);
        page->addSpacing(12);
        page->addWidget(box);
    }

    auto* totalBar = new QFrame(m_page);
    totalBar->setObjectName(QStringLiteral("totalBar"));
    totalBar->setStyleSheet(
        QStringLiteral("QFrame#totalBar { background: %1; border-radius: 16px; }")
            .arg(styleColour(AppColors::primary)));
    auto* totalRow = new QHBoxLayout(totalBar);
    totalRow->setContentsMargins(24, 20, 24, 20);
    totalRow->addWidget(label(tr("TOTAL"), QStringLiteral("totalLabel"), 24, true,
                              AppColors::customerText, totalBar));
    totalRow->addStretch();
    m_total =
        label(QString(), QStringLiteral("totalValue"), 28, true, AppColors::customerText, totalBar);
    totalRow->addWidget(m_total);
    page->addSpacing(16);
    page->addWidget(totalBar);

    if (m_view.staffName) {
        m_servedBy = label(QString(), QStringLiteral("servedBy"), 14, false,
                           AppColors::customerTextDimmed, m_page);
        m_servedBy->setAlignment(Qt::AlignCenter);
        page->addSpacing(12);
        page->addWidget(m_servedBy);
    }
    showCartTexts();
}

QWidget* CustomerDisplayWidget::buildLines() {
    // Returning from here leaves m_lines null, as buildPage() set it, which is how showView() and
    // keepsPage() know that no list is drawn.
    if (m_view.lines->empty()) {
        auto* empty = new QWidget(m_page);
        auto* column = new QVBoxLayout(empty);
        column->addStretch();
        column->addWidget(
            icon(MaterialIcon::shoppingCart, 96, AppColors::customerTextFaint, empty));
        auto* prompt = label(tr("Scan items to begin"), QStringLiteral("emptyCartText"), 24, false,
                             AppColors::customerTextDimmed, empty);
        prompt->setAlignment(Qt::AlignCenter);
        column->addWidget(prompt);
        column->addStretch();
        return empty;
    }
    auto* scroll = new QScrollArea(m_page);
    scroll->setObjectName(QStringLiteral("cartLines"));
    // Lets the list follow the viewport's width, which gives the rows a bounded width to cut long
    // names to.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Names end in an ellipsis, so the list scrolls only down, with a slim bar on the dark page
    // (a bare "background" rule would reach the bars and draw them hatched).
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea#cartLines, QWidget#cartLinesList { background: transparent; }"
                       "QScrollBar:vertical { background: transparent; width: 8px; margin: 0; }"
                       "QScrollBar::handle:vertical { background: %1; border-radius: 4px; "
                       "min-height: 32px; }"
                       "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"
                       "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
            .arg(styleColour(AppColors::customerDivider)));
    scroll->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("cartLinesList"));
    m_lines = new QVBoxLayout(list);
    m_lines->setContentsMargins(0, 8, 0, 8);
    // Takes the spare height below the rows, so a short cart stays at the top instead of spreading
    // out. addLine() counts on it being the last item.
    m_lines->addStretch();
    for (const CartItem& item : *m_view.lines) {
        addLine(item);
    }
    scroll->setWidget(list);
    return scroll;
}

// Needs m_lines with its closing stretch in place. The row is appended to the layout and to m_rows
// alike, so an index means the same row in both and the same line of the cart. With the stretch
// alone, count() is 1 and the row goes in at 0; with two rows it is 3 and the new one goes in at
// 2.
void CustomerDisplayWidget::addLine(const CartItem& item) {
    QWidget* list = m_lines->parentWidget();
    auto* row = new QWidget(list);
    row->setObjectName(QStringLiteral("cartLine"));
    auto* columns = new QHBoxLayout(row);
    columns->setContentsMargins(0, 8, 0, 8);
    auto* name = new ElidedLabel(QString(), row);
    name->setObjectName(QStringLiteral("lineName"));
    setTextLook(name, 18, 400, AppColors::customerText);
    // The name takes the spare width, and the fixed width of the total below makes the amounts
    // line up from row to row.
    columns->addWidget(name, 1);
    QLabel* quantity = label(QString(), QStringLiteral("lineQuantity"), 18, false,
                             AppColors::customerTextDimmed, row);
    columns->addWidget(quantity);
    QLabel* lineTotal =
        label(QString(), QStringLiteral("lineTotal"), 18, true, AppColors::customerText, row);
    lineTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lineTotal->setFixedWidth(160);
    columns->addWidget(lineTotal);
    // Before the closing stretch.
    m_lines->insertWidget(m_lines->count() - 1, row);
    m_rows.push_back({row, name, quantity, lineTotal});
    showLine(m_rows.back(), item);
}

// A name is set only when it differs; quantity and total are set each time, as they can change
// while the product stays.
void CustomerDisplayWidget::showLine(const LineRow& line, const CartItem& item) const {
    if (line.name->text() != item.product.name) {
        line.name->setText(item.product.name);
    }
    line.quantity->setText(QStringLiteral("x%1").arg(item.quantity));
    line.total->setText(money(item.lineTotal()));
}

// Texts here are written once from m_view and no label is kept, so a later view gets a fresh page.
// The stretches at both ends centre the block vertically.
void CustomerDisplayWidget::_buildThankYou(QVBoxLayout* page) {
    page->addStretch();
    page->addWidget(icon(MaterialIcon::checkCircle, 120, AppColors::customerSuccess, m_page));
    page->addSpacing(24);
    const auto centred = [page](QLabel* item) {
        item->setAlignment(Qt::AlignCenter);
        page->addWidget(item);
    };
    centred(label(tr("Thank You!"), QStringLiteral("thankYouTitle"), 36, true,
                  AppColors::customerText, m_page));
    page->addSpacing(16);
    centred(label(tr("Total: %1").arg(money(m_view.thankYouTotal)), QStringLiteral("thankYouTotal"),
                  24, false, AppColors::customerText, m_page));
    if (m_view.showsChange()) {
        centred(label(tr("Change: %1").arg(money(m_view.thankYouChange)),
                      QStringLiteral("thankYouChange"), 24, true, AppColors::customerSuccess,
                      m_page));
    }
    page->addSpacing(16);
    centred(label(tr("Please come again"), QStringLiteral("comeAgain"), 18, false,
                  AppColors::customerTextDimmed, m_page));
    // An empty name gets no label, which would otherwise still take up a line.
    if (!m_view.businessName.isEmpty()) {
        centred(label(m_view.businessName, QStringLiteral("thankYouBusiness"), 14, false,
                      AppColors::customerTextFaint, m_page));
    }
    page->addStretch();
}
