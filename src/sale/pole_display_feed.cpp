/*
 * Turns each change of the cart store's view into text for the pole display. show() compares the
 * lines with those remembered from the last call to find the one to name, and viewOf() picks the
 * phase from that line and the payment state. The comparison updates m_seen and m_lastItem, so it
 * must run once per view.
 */
#include "sale/pole_display_feed.h"

#include <utility>

#include "devices/pole_display.h"
#include "stores/cart_store.h"

PoleDisplayFeed::PoleDisplayFeed(CartStore& store, PoleDisplay& display,
                                 const std::optional<QString>& welcome, QObject* parent)
    : QObject(parent),
      m_store(store),
      m_display(display),
      m_welcome(welcome.value_or(tr("Welcome"))) {
    connect(&m_store, &CartStore::changed, this, &PoleDisplayFeed::show);
    show();
}

// With A x1 and B x1 remembered, A x2 and B x1 gives index 0, and a third line gives 2. After a
// removal the last remaining line is named, and an empty cart gives -1. When nothing differs, as
// after a voucher, the earlier index stays.
int PoleDisplayFeed::lastItemOf(const CartList& lines) {
    std::vector<Seen> seen;
    seen.reserve(lines.size());
    for (const CartItem& line : lines) {
        seen.push_back({line.product.id, line.quantity});
    }
    const int count = static_cast<int>(seen.size());
    if (seen.size() > m_seen.size()) {
        // Lines are only ever added at the end.
        m_lastItem = count - 1;
    } else if (seen.size() == m_seen.size()) {
        for (int index = 0; index < count; ++index) {
            if (seen[static_cast<std::size_t>(index)] != m_seen[static_cast<std::size_t>(index)]) {
                m_lastItem = index;
                break;
            }
        }
    } else {
        m_lastItem = count - 1;
    }
    if (m_lastItem >= count) {
        m_lastItem = count - 1;
    }
    m_seen = std::move(seen);
    return m_lastItem;
}

void PoleDisplayFeed::show() {
    const CustomerView& view = m_store.view();
    const int lastItem = lastItemOf(*view.lines);
    const PoleDisplaySetting& setting = m_display.setting();
    m_display.show(
        PoleDisplayText::lines(viewOf(view, lastItem, m_welcome), setting.columns, setting.lines));
}

PoleDisplayView PoleDisplayFeed::viewOf(const CustomerView& view, int lastItem,
                                        const QString& welcome) {
    PoleDisplayView shown;
    shown.welcome = welcome;
    shown.currency = PoleDisplayText::currencyPrefix(view.currencySymbol, view.currencyCode);
    const CartList& lines = *view.lines;
    // The order decides: the thank-you page wins over a paid cart, and both go on to the thank-you
    // figures at the end, while the idle and building phases return early.
    if (view.isThankYou()) {
        shown.phase = PoleDisplayView::Phase::ThankYou;
    } else if (view.paid && !lines.empty()) {
        shown.phase = PoleDisplayView::Phase::Paid;
    } else if (lines.empty() || lastItem < 0 || lastItem >= static_cast<int>(lines.size())) {
        shown.phase = PoleDisplayView::Phase::Idle;
        return shown;
    } else {
        const CartItem& line = lines[static_cast<std::size_t>(lastItem)];
        shown.phase = PoleDisplayView::Phase::Building;
        shown.lastItemName = line.quantity > 1
                                 ? tr("%1 x %2").arg(line.quantity).arg(line.product.name)
                                 : line.product.name;
        shown.lastItemAmount = line.lineTotal();
        shown.total = view.total;
        return shown;
    }
    shown.total = view.thankYouTotal;
    shown.change = view.thankYouChange;
    return shown;
}
