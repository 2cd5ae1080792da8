/*
 * Turns the shared sales into display texts, one row per sale, and remembers them. The view asks
 * data() for one role at a time; the first such request for a row makes cardAt() read the sale and
 * build its whole card, and later ones return the stored fields. Sales and cards are two vectors
 * of equal length with the same row numbers.
 */
#include "screens/history/sales_history_list_model.h"

#include <QStringList>
#include <utility>

#include "screens/history/sales_history_card_delegate.h"
#include "screens/history/sales_history_record.h"
#include "screens/history/sales_history_screen.h"

SalesHistoryListModel::SalesHistoryListModel(Sessions sessions, QString currencySymbol,
                                             QObject* parent)
    : QAbstractListModel(parent),
      m_sessions(std::move(sessions)),
      m_currencySymbol(std::move(currencySymbol)),
      m_cards(m_sessions->size()) {}

int SalesHistoryListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: rows exist only under the invalid root index.
    return parent.isValid() ? 0 : static_cast<int>(m_sessions->size());
}

QVariant SalesHistoryListModel::data(const QModelIndex& index, int role) const {
    // cardAt() indexes both vectors unchecked, so a row out of range has to be stopped here.
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Card& card = cardAt(static_cast<std::size_t>(index.row()));
    switch (role) {
        case Qt::DisplayRole:
            return card.receipt;
        case Qt::AccessibleTextRole:
            return card.spoken;
        case SalesHistoryCardDelegate::DateLineRole:
            return card.dateLine;
        case SalesHistoryCardDelegate::StaffLineRole:
            return card.staffLine;
        case SalesHistoryCardDelegate::TotalRole:
            return card.total;
        case SalesHistoryCardDelegate::PaymentTagRole:
            return card.paymentTag;
        case SalesHistoryCardDelegate::TintRole:
            return card.tint;
        default:
            return {};
    }
}

const SalesHistoryListModel::Card& SalesHistoryListModel::cardAt(std::size_t row) const {
    // The vector keeps its length after construction, so the references handed out stay valid as
    // long as the model does.
    std::optional<Card>& made = m_cards[row];
    if (made) {
        return *made;
    }
    const SalesHistoryRecord record = SalesHistoryRecord::fromMap((*m_sessions)[row]);
    Card card;
    card.receipt = record.receiptNumber;
    card.dateLine = SalesHistoryScreen::_formatDate(record.saleDate) + QStringLiteral(" · ") +
                    record.itemCount + QStringLiteral(" items");
    QStringList staffParts;
    for (const QString& part : {record.cashierName, record.tillName}) {
        if (!part.isEmpty()) {
            staffParts << part;
        }
    }
    // With both names empty this is an empty string, which the delegate takes as the sign to draw
    // no third line.
    card.staffLine = staffParts.join(QStringLiteral(" · "));
    card.total = SalesHistoryRecord::moneyText(m_currencySymbol, record.total);
    card.paymentTag = record.paymentMethod.toUpper();
    card.tint = SalesHistoryScreen::_paymentColor(record.paymentMethod);
    QStringList spoken{card.receipt, card.dateLine};
    spoken << staffParts << card.total << card.paymentTag;
    card.spoken = spoken.join(QStringLiteral(", "));
    // Comes after the spoken text, which still reads the card's other fields.
    made = std::move(card);
    return *made;
}
