/*
 * Stacks the cart's cards by moving and resizing them directly, with no layout object. The vector
 * of cards is the one record of their order, and both placement and the accessible interface read
 * from it. Inserting or taking a card changes the vector first, then places the cards from that
 * index down, then sets the column's height. That order matters, because the height is read from
 * the last card's position.
 */
#include "screens/sale/pos_cart_column.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <algorithm>

namespace {

// Other children of the column, such as rows made ahead of need, are no part of the cart.
class CartColumnAccessible : public QAccessibleWidget {
public:
    explicit CartColumnAccessible(PosCartColumn* column) : QAccessibleWidget(column) {}

    int childCount() const override { return column()->cardCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= column()->cardCount()) {
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(column()->cardAt(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* card = child == nullptr ? nullptr : qobject_cast<QWidget*>(child->object());
        return card == nullptr ? -1 : column()->indexOf(card);
    }

private:
    PosCartColumn* column() const { return static_cast<PosCartColumn*>(widget()); }
};

QAccessibleInterface* cartColumnAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("PosCartColumn")) {
        return new CartColumnAccessible(static_cast<PosCartColumn*>(object));
    }
    return nullptr;
}

}  // namespace

PosCartColumn::PosCartColumn(QWidget* parent) : QWidget(parent) {
    [[maybe_unused]] static const bool accessibleInstalled = [] {
        QAccessible::installFactory(cartColumnAccessible);
        return true;
    }();
    // Cards stay where they are when the column grows or shrinks at the bottom: only the strip
    // that changed is drawn again, not every card in view.
    setAttribute(Qt::WA_StaticContents);
}

// The index may run from 0 to the card count, which appends; it is not checked. The card is shown
// last, once it has its size and place.
void PosCartColumn::insertCard(int index, QWidget* card) {
    if (card->parentWidget() != this) {
        card->setParent(this);
    }
    // Polished first: the application's style may change its fonts, and so its height.
    card->ensurePolished();
    card->resize(cardWidth(), card->sizeHint().height());
    m_cards.insert(m_cards.begin() + index, card);
    placeFrom(index);
    resize(width(), contentHeight());
    card->show();
}

// The card stays a child of the column, so the caller has to delete it or find it a new use.
QWidget* PosCartColumn::takeCard(int index) {
    QWidget* card = m_cards[static_cast<std::size_t>(index)];
    m_cards.erase(m_cards.begin() + index);
    card->hide();
    placeFrom(index);
    resize(width(), contentHeight());
    return card;
}

int PosCartColumn::indexOf(const QWidget* card) const {
    const auto found = std::find(m_cards.begin(), m_cards.end(), card);
    return found == m_cards.end() ? -1 : static_cast<int>(found - m_cards.begin());
}

int PosCartColumn::cardWidth() const {
    return std::max(0, width() - kMargins.left() - kMargins.right());
}

// The column is resized first because cardWidth() reads its width: 400 gives cards of 392. Heights
// are kept, so no card has to move.
void PosCartColumn::fitWidth(int width) {
    resize(width, contentHeight());
    for (QWidget* card : m_cards) {
        card->resize(cardWidth(), card->height());
    }
}

QSize PosCartColumn::sizeHint() const {
    return {width(), contentHeight()};
}

// Cards above the index must already be in place, as the first top comes from the one before it.
// With two cards 60 high, the tops are 4 and 4 + 60 + 8 = 72, and contentHeight() then gives 72 +
// 60 + 4 = 136.
void PosCartColumn::placeFrom(int index) {
    int top = kMargins.top();
    if (index > 0) {
        const QWidget* above = m_cards[static_cast<std::size_t>(index - 1)];
        top = above->y() + above->height() + kSpacing;
    }
    for (auto it = m_cards.begin() + index; it != m_cards.end(); ++it) {
        (*it)->move(kMargins.left(), top);
        top += (*it)->height() + kSpacing;
    }
}

int PosCartColumn::contentHeight() const {
    if (m_cards.empty()) {
        return kMargins.top() + kMargins.bottom();
    }
    const QWidget* last = m_cards.back();
    return last->y() + last->height() + kMargins.bottom();
}
