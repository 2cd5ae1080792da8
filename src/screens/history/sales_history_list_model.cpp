/*
 * Serves the loaded sales to a list view as flat rows. data asks cardAt for the row's card, which
 * is built from the record on first use and then kept in m_cards, one slot per sale. The sales are
 * const and the slots are never resized, so rows and slots stay in step; new sales need a new
 * model.
 */
#include "screens/history/sales_history_list_model.h"

#include <QStringList>
#include <utility>

#include "screens/history/sales_history_card_delegate.h"
#include "widgets/theme.h"

// m_cards takes its size from m_sessions, not from the moved-from parameter, which works because
// m_sessions is declared first. sessions must not be null.
SalesHistoryListModel::SalesHistoryListModel(Sessions sessions, QString currencySymbol,
                                             QObject* parent)
    : QAbstractListModel(parent),
      m_sessions(std::move(sessions)),
      m_currencySymbol(std::move(currencySymbol)),
      m_cards(m_sessions->size()) {}

QColor SalesHistoryListModel::paymentColor(const QString& method) {
    // Only letter case is evened out: "CARD" matches, but "card " with a trailing space gets the
    // last tint.
    const QString lower = method.toLower();
    if (lower == QLatin1String("cash")) {
        return AppColors::success;
    }
    if (lower == QLatin1String("card")) {
        return AppColors::info;
    }
    if (lower == QLatin1String("transfer")) {
        return AppColors::primary;
    }
    return AppColors::textMedium;
}

int SalesHistoryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_sessions->size());
}

QVariant SalesHistoryListModel::data(const QModelIndex& index, int role) const {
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

// row must be below the number of sales, which data checks before it calls. The cache is mutable
// so that const calls can fill it.
const SalesHistoryListModel::Card& SalesHistoryListModel::cardAt(std::size_t row) const {
    std::optional<Card>& made = m_cards[row];
    if (made) {
        return *made;
    }
    const SalesHistoryRecord& record = (*m_sessions)[row];
    Card card;
    // "N/A" is the record's stand-in when the back office sent no number.
    card.receipt = record.receiptNumber == QLatin1String("N/A") ? tr("N/A") : record.receiptNumber;
    card.dateLine = record.dateLine();
    card.staffLine = record.staffLine();
    card.total = SalesHistoryRecord::moneyText(m_currencySymbol, record.total);
    card.paymentTag = record.paymentTag();
    card.tint = paymentColor(record.paymentMethod);
    // The spoken text takes the staff names themselves, not the staffLine drawn on the card.
    QStringList spoken{card.receipt, card.dateLine};
    spoken << record.staffNames() << card.total << card.paymentTag;
    card.spoken = spoken.join(QStringLiteral(", "));
    made = std::move(card);
    return *made;
}
