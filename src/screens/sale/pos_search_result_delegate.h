#pragma once

#include <QStyledItemDelegate>

// Paints one result of the name search: the name, the price and stock under it and an add
// icon at the end, with a light blue backdrop under the pointer. Painting the rows instead of
// giving each a widget keeps a new search from building and polishing a row of labels per hit.
class PosSearchResultDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // The line under the name.
    static constexpr int DetailRole = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
