#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "devices/pole_display_text.h"
#include "stores/customer_view.h"

class CartStore;
class PoleDisplay;

// The pole display fed from what the customer window shows, the cart store's view: the last
// item with its amount and the total while the sale is built, "Thank you" for the thank-you
// page's seconds, the total and the change while the paid sale stays on show, the welcome
// line when idle. Showing never waits, so a display that fails never slows the sale.
class PoleDisplayFeed : public QObject {
    Q_OBJECT

public:
    // welcome: the config's welcome line; none: "Welcome" in the till's language.
    PoleDisplayFeed(CartStore& store, PoleDisplay& display, const std::optional<QString>& welcome,
                    QObject* parent = nullptr);

    // What the display says of the view, with the line the customer saw change last.
    static PoleDisplayView viewOf(const CustomerView& view, int lastItem, const QString& welcome);

private:
    struct Seen {
        QString productId;
        std::int64_t quantity;
        bool operator==(const Seen&) const = default;
    };

    void show();
    // The line added or changed since the last view; the one shown before when none was.
    int lastItemOf(const CartList& lines);

    CartStore& m_store;
    PoleDisplay& m_display;
    QString m_welcome;
    std::vector<Seen> m_seen;
    int m_lastItem = -1;
};
