#include "screens/sale/pos_cart_view.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "sale/pos_sale_state.h"
#include "screens/sale/pos_cart_column.h"
#include "screens/sale/pos_cart_row.h"
#include "screens/sale/pos_spare_rows.h"
#include "screens/sale/pos_widgets.h"
#include "widgets/glyph.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

using namespace PosWidgets;

namespace {

QWidget* emptyCart(QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("emptyCart"));
    // The pointer never rests on it, so hiding it at the first line of a sale sends no
    // synthetic leave, which asks the display server where the pointer is.
    page->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* column = new QVBoxLayout(page);
    column->addStretch();
    QLabel* icon = Glyph::label(MaterialIcon::shoppingCart, 80, AppColors::outline);
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    QLabel* title = plainLabel(QCoreApplication::translate("PosCartView", "Cart is empty"), 18, 600,
                               AppColors::textMedium);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel* hint = plainLabel(
        QCoreApplication::translate("PosCartView", "Scan a barcode to start adding items"), 14, 400,
        AppColors::textFaint);
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
    column->addStretch();
    return page;
}

}  // namespace

PosCartView::PosCartView(PosSaleState& state, QWidget* parent)
    : QWidget(parent),
      m_state(state),
      m_scroll(new QScrollArea(this)),
      m_column(new PosCartColumn),
      m_spares(new PosSpareRows(m_column, this)),
      m_empty(emptyCart(this)) {
    setObjectName(QStringLiteral("cartView"));
    m_scroll->setObjectName(QStringLiteral("cartList"));
    m_scroll->setAccessibleName(tr("Cart"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_column->setObjectName(QStringLiteral("cartCanvas"));
    m_scroll->setWidget(m_column);
    // The column follows the list's width; its height is its cards'.
    m_scroll->viewport()->installEventFilter(this);
    // The page's background shows between the cards, not the scroll area's grey.
    m_scroll->viewport()->setAutoFillBackground(false);
    m_column->setAutoFillBackground(false);
    // What the list shows stays where it is when the list grows or shrinks (the totals
    // panel comes and goes below it): only what a resize uncovers is drawn again.
    for (QWidget* part :
         {static_cast<QWidget*>(this), static_cast<QWidget*>(m_scroll), m_scroll->viewport()}) {
        part->setAttribute(Qt::WA_StaticContents);
    }
    // The list stays shown and the empty-cart message lies over it, so the first line of a
    // sale shows and lays out nothing more than the next ones. The message takes no more
    // room than its texts: hiding it uncovers no more than it drew.
    auto* place = new QGridLayout(this);
    place->setContentsMargins(0, 0, 0, 0);
    place->addWidget(m_scroll, 0, 0);
    place->addWidget(m_empty, 0, 0, Qt::AlignCenter);
    m_empty->raise();

    connect(&state, &PosSaleState::lineInserted, this, &PosCartView::insertLine);
    connect(&state, &PosSaleState::lineChanged, this, &PosCartView::changeLine);
    connect(&state, &PosSaleState::lineRemoved, this, &PosCartView::removeLine);
    connect(&state, &PosSaleState::cartCleared, this, &PosCartView::clearLines);
    connect(&state, &PosSaleState::scrollToBottomRequested, this, &PosCartView::scrollToBottom);
    redrawAll();
}

bool PosCartView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        m_column->fitWidth(m_scroll->viewport()->width());
    }
    return QWidget::eventFilter(watched, event);
}

void PosCartView::redrawAll() {
    clearLines();
    for (int index = 0; index < static_cast<int>(m_state.saleCart().lines().size()); ++index) {
        insertLine(index);
    }
}

void PosCartView::insertLine(int index) {
    PosCartRow* row = m_spares->take();
    row->fill(m_state.saleCart().lines()[static_cast<std::size_t>(index)],
              m_state._currencySymbol());
    connect(row, &PosCartRow::minusPressed, this,
            [this](PosCartRow* pressed) { m_state._decrementQty(m_column->indexOf(pressed)); });
    connect(row, &PosCartRow::plusPressed, this,
            [this](PosCartRow* pressed) { m_state._incrementQty(m_column->indexOf(pressed)); });
    connect(row, &PosCartRow::deletePressed, this,
            [this](PosCartRow* pressed) { m_state._removeItem(m_column->indexOf(pressed)); });
    connect(row, &PosCartRow::correctPressed, this,
            [this](PosCartRow* pressed) { emit correctRequested(m_column->indexOf(pressed)); });
    m_column->insertCard(index, row);
    showEmptyWhenNoLines();
}

void PosCartView::changeLine(int index) {
    auto* row = static_cast<PosCartRow*>(m_column->cardAt(index));
    row->redraw(m_state.saleCart().lines()[static_cast<std::size_t>(index)],
                m_state._currencySymbol());
}

void PosCartView::removeLine(int index) {
    m_column->takeCard(index)->deleteLater();
    showEmptyWhenNoLines();
}

void PosCartView::clearLines() {
    while (m_column->cardCount() > 0) {
        m_column->takeCard(m_column->cardCount() - 1)->deleteLater();
    }
    showEmptyWhenNoLines();
}

void PosCartView::showEmptyWhenNoLines() {
    const bool empty = m_column->cardCount() == 0;
    m_empty->setVisible(empty);
    // The empty list under the message is no stop for the Tab key.
    m_scroll->setFocusPolicy(empty ? Qt::NoFocus : Qt::StrongFocus);
}

void PosCartView::scrollToBottom() {
    // After the next frame, when the new card has its place in the list.
    QTimer::singleShot(0, this, [this] {
        if (!m_scroll->isVisible()) {
            return;
        }
        QScrollBar* bar = m_scroll->verticalScrollBar();
        auto* glide = new QPropertyAnimation(bar, "value", this);
        glide->setDuration(200);
        glide->setEasingCurve(QEasingCurve::OutCubic);
        glide->setStartValue(bar->value());
        glide->setEndValue(bar->maximum());
        glide->start(QAbstractAnimation::DeleteWhenStopped);
    });
}
