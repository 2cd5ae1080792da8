#pragma once

#include <QRect>
#include <QStyledItemDelegate>

// Paints one sale of the history list as a card: a receipt badge, the receipt number, the date
// and item count, cashier and till, and at the right the total over a payment tag tinted with
// the method's colour. Painting the cards instead of giving each sale a button of labels keeps
// a history of thousands of sales from building, laying out and polishing a widget per sale:
// only the cards in sight are drawn. Texts too long for the card end in an ellipsis; the item's
// accessible text holds them whole.
class SalesHistoryCardDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // The item's texts beside the receipt number (Qt::DisplayRole).
    static constexpr int DateLineRole = Qt::UserRole + 1;
    // Empty when the sale names neither cashier nor till: the line is left out.
    static constexpr int StaffLineRole = Qt::UserRole + 2;
    static constexpr int TotalRole = Qt::UserRole + 3;
    static constexpr int PaymentTagRole = Qt::UserRole + 4;
    // A QColor: the tag's text and, faintly, its backdrop.
    static constexpr int TintRole = Qt::UserRole + 5;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the card of an item drawn in itemRect lies, and its payment tag.
    static QRect cardRect(const QRect& itemRect);
    static QRect paymentTagRect(const QRect& itemRect, const QFont& font, const QModelIndex& index);
};
