/*
 * Shows what the product lookup in the sale state last found: a list of hits, a message when a
 * search found none, or nothing at all. redraw() rebuilds everything from the state; no signal of
 * the state is connected here, so whoever changes the lookup must call it. A click goes back to
 * the state as a row number, which holds only while the list's order matches the lookup's results.
 */
#include "screens/sale/pos_search_results.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <cmath>

#include "sale/pos_sale_state.h"
#include "screens/sale/pos_search_result_delegate.h"
#include "screens/sale/pos_widgets.h"
#include "utils/number_text.h"
#include "widgets/glyph.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

using namespace PosWidgets;

namespace {

QString detailLine(const Product& product, const QString& symbol) {
    return QCoreApplication::translate("PosSearchResults", "%1 \u00B7 Stock: %2")
        .arg(formatMoney(symbol, product.sellingPrice),
             QString::number(std::round(product.stockQuantity), 'f', 0));
}

}  // namespace

PosSearchResults::PosSearchResults(PosSaleState& state, QWidget* parent)
    : QWidget(parent),
      m_state(state),
      m_list(new QListWidget),
      m_messageBox(new QFrame),
      m_message(plainLabel(QString(), 14, 500, AppColors::error)) {
    setObjectName(QStringLiteral("searchResults"));
    m_list->setObjectName(QStringLiteral("searchResultList"));
    m_list->setAccessibleName(tr("Search results"));
    m_list->setMaximumHeight(200);
    m_list->setItemDelegate(new PosSearchResultDelegate(m_list));
    // The delegate draws the backdrop under the pointer; the view must follow it.
    m_list->viewport()->setAttribute(Qt::WA_Hover);
    m_list->setStyleSheet(
        QStringLiteral("QListWidget { border: 1px solid %1; border-radius: 8px; background: %2; }")
            .arg(styleColour(AppColors::outline), styleColour(AppColors::surface)));
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { m_state.pickSearchResult(m_list->row(item)); });

    m_messageBox->setObjectName(QStringLiteral("searchMessageBox"));
    m_messageBox->setStyleSheet(QStringLiteral("#searchMessageBox { ") +
                                tintedStyle(AppColors::error) + QStringLiteral(" }"));
    m_message->setObjectName(QStringLiteral("searchMessage"));
    m_message->setWordWrap(true);
    auto* messageLine = new QHBoxLayout(m_messageBox);
    messageLine->setContentsMargins(12, 10, 12, 10);
    messageLine->addWidget(Glyph::label(MaterialIcon::searchOff, 20, AppColors::error));
    messageLine->addWidget(m_message, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_list);
    column->addWidget(m_messageBox);
    // Last, once the layout has given the list and the message box a parent: showing a widget
    // without one opens it as a window, and isVisibleTo(this) needs the parent too.
    redraw();
}

void PosSearchResults::redraw() {
    m_list->clear();
    const QString symbol = m_state._currencySymbol();
    const ProductLookup& lookup = m_state.lookup();
    // The row heights plus 4, capped at 200 below: three rows of 50 give 154, while four come to
    // 204 and have to scroll within 200.
    int height = 4;
    for (const Product& product : lookup.searchResults()) {
        auto* item = new QListWidgetItem(product.name, m_list);
        item->setData(PosSearchResultDelegate::DetailRole, detailLine(product, symbol));
        item->setData(Qt::AccessibleTextRole, product.name);
        height += m_list->sizeHintForRow(m_list->row(item));
    }
    m_list->setFixedHeight(qMin(200, height));
    m_list->setVisible(!lookup.searchResults().empty());
    const bool showMessage =
        lookup.hasSearched() && lookup.searchResults().empty() && lookup.searchMessage();
    m_message->setText(lookup.searchMessage().value_or(QString()));
    m_messageBox->setVisible(showMessage);
    // isVisibleTo() asks whether the list would show if this widget did. isVisible() would be
    // false while this widget is hidden, and new results could then never bring it back.
    setVisible(m_list->isVisibleTo(this) || showMessage);
}
