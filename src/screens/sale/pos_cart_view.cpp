#include "screens/sale/pos_cart_view.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "sale/pos_sale_state.h"
#include "screens/sale/pos_cart_row.h"
#include "screens/sale/pos_widgets.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

using namespace PosWidgets;

namespace {

QWidget* emptyCart() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("emptyCart"));
    auto* column = new QVBoxLayout(page);
    column->addStretch();
    QLabel* icon = iconLabel(MaterialIcon::shoppingCart, 80, AppColors::outline);
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    QLabel* title = plainLabel(QStringLiteral("Cart is empty"), 18, 600, AppColors::textMedium);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel* hint = plainLabel(QStringLiteral("Scan a barcode to start adding items"), 14, 400,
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
      m_pages(new QStackedLayout(this)),
      m_scroll(new QScrollArea) {
    setObjectName(QStringLiteral("cartView"));
    m_scroll->setObjectName(QStringLiteral("cartList"));
    m_scroll->setAccessibleName(QStringLiteral("Cart"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto* canvas = new QWidget;
    canvas->setObjectName(QStringLiteral("cartCanvas"));
    m_rowsLayout = new QVBoxLayout(canvas);
    m_rowsLayout->setContentsMargins(0, 4, 8, 4);
    m_rowsLayout->setSpacing(8);
    m_rowsLayout->addStretch();
    m_scroll->setWidget(canvas);
    // The page's background shows between the cards, not the scroll area's grey.
    m_scroll->viewport()->setAutoFillBackground(false);
    canvas->setAutoFillBackground(false);
    m_pages->addWidget(emptyCart());
    m_pages->addWidget(m_scroll);

    connect(&state, &PosSaleState::lineInserted, this, &PosCartView::insertLine);
    connect(&state, &PosSaleState::lineChanged, this, &PosCartView::changeLine);
    connect(&state, &PosSaleState::lineRemoved, this, &PosCartView::removeLine);
    connect(&state, &PosSaleState::cartCleared, this, &PosCartView::clearLines);
    connect(&state, &PosSaleState::scrollToBottomRequested, this, &PosCartView::scrollToBottom);
    redrawAll();
}

void PosCartView::redrawAll() {
    clearLines();
    for (int index = 0; index < static_cast<int>(m_state.cart().size()); ++index) {
        insertLine(index);
    }
}

void PosCartView::insertLine(int index) {
    auto* row =
        new PosCartRow(m_state.cart()[static_cast<std::size_t>(index)], m_state._currencySymbol());
    connect(row, &PosCartRow::minusPressed, this,
            [this](PosCartRow* pressed) { m_state._decrementQty(indexOf(pressed)); });
    connect(row, &PosCartRow::plusPressed, this,
            [this](PosCartRow* pressed) { m_state._incrementQty(indexOf(pressed)); });
    connect(row, &PosCartRow::deletePressed, this,
            [this](PosCartRow* pressed) { m_state._removeItem(indexOf(pressed)); });
    m_rowsLayout->insertWidget(index, row);
    m_rows.insert(m_rows.begin() + index, row);
    showEmptyOrList();
}

void PosCartView::changeLine(int index) {
    m_rows[static_cast<std::size_t>(index)]->redraw(m_state.cart()[static_cast<std::size_t>(index)],
                                                    m_state._currencySymbol());
}

void PosCartView::removeLine(int index) {
    PosCartRow* row = m_rows[static_cast<std::size_t>(index)];
    m_rows.erase(m_rows.begin() + index);
    row->hide();
    row->deleteLater();
    showEmptyOrList();
}

void PosCartView::clearLines() {
    for (PosCartRow* row : m_rows) {
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    showEmptyOrList();
}

void PosCartView::showEmptyOrList() {
    m_pages->setCurrentIndex(m_rows.empty() ? 0 : 1);
}

int PosCartView::indexOf(PosCartRow* row) const {
    const auto found = std::find(m_rows.begin(), m_rows.end(), row);
    return found == m_rows.end() ? -1 : static_cast<int>(found - m_rows.begin());
}

void PosCartView::scrollToBottom() {
    // After the next frame, when the new card has its place in the list.
    QTimer::singleShot(0, this, [this] {
        if (!m_scroll->isVisible()) {
            return;
        }
        // Several lines added at once leave their layout work queued; the range must count
        // them all, or the list stops short of the newest line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QScrollBar* bar = m_scroll->verticalScrollBar();
        auto* glide = new QPropertyAnimation(bar, "value", this);
        glide->setDuration(200);
        glide->setEasingCurve(QEasingCurve::OutCubic);
        glide->setStartValue(bar->value());
        glide->setEndValue(bar->maximum());
        glide->start(QAbstractAnimation::DeleteWhenStopped);
    });
}
