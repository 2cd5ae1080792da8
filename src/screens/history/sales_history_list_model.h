#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "models/sales_history_record.h"

// The history's sales as list items for SalesHistoryCardDelegate, in the back office's order.
// A card's texts are made the first time the list asks for them, so a history of thousands of
// sales costs only the cards that come into sight.
class SalesHistoryListModel : public QAbstractListModel {
    Q_OBJECT

public:
    // Shared with the screen, which keeps them for the detail of a tapped sale.
    using Sessions = std::shared_ptr<const std::vector<SalesHistoryRecord>>;

    SalesHistoryListModel(Sessions sessions, QString currencySymbol, QObject* parent = nullptr);

    // The tint of a payment method's tag, whatever its letter case: cash green, card sky blue,
    // transfer blue, anything else slate grey.
    static QColor paymentColor(const QString& method);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Card {
        QString receipt;
        QString dateLine;
        QString staffLine;
        QString total;
        QString paymentTag;
        QColor tint;
        QString spoken;
    };

    const Card& cardAt(std::size_t row) const;

    Sessions m_sessions;
    QString m_currencySymbol;
    mutable std::vector<std::optional<Card>> m_cards;
};
