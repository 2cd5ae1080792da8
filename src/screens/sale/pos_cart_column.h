#pragma once

#include <QMargins>
#include <QWidget>
#include <vector>

// The cards of the cart one under another, placed by hand: a card added at the end goes under
// the last one and the column grows by its height, so a long cart does not lay out every card
// again for each new line, as a box layout would. Assistive tools see its cards in their order,
// and only them.
class PosCartColumn : public QWidget {
    Q_OBJECT

public:
    explicit PosCartColumn(QWidget* parent = nullptr);

    // Takes the card; cards keep the height of their size hint.
    void insertCard(int index, QWidget* card);
    // Gives the card back, hidden; the cards under it move up.
    QWidget* takeCard(int index);
    QWidget* cardAt(int index) const { return m_cards[static_cast<std::size_t>(index)]; }
    int cardCount() const { return static_cast<int>(m_cards.size()); }
    int indexOf(const QWidget* card) const;
    // The width a card takes in the column.
    int cardWidth() const;
    // Makes the column as wide as `width` and as tall as its cards.
    void fitWidth(int width);

    QSize sizeHint() const override;

private:
    void placeFrom(int index);
    int contentHeight() const;

    static constexpr QMargins kMargins{0, 4, 8, 4};
    static constexpr int kSpacing = 8;
    std::vector<QWidget*> m_cards;
};
