#pragma once

#include <QString>
#include <QStringList>

// What the pole display says, from plain values of the sale as the customer sees it.
struct PoleDisplayView {
    enum class Phase {
        // No sale being built: the welcome line.
        Idle,
        // The last item scanned with its amount, and the total.
        Building,
        // The total and the change.
        Paid,
        // "Thank you", with the change (or the total), for the customer window's five seconds.
        ThankYou,
    };

    Phase phase = Phase::Idle;
    QString lastItemName;
    double lastItemAmount = 0.0;
    double total = 0.0;
    double change = 0.0;
    QString welcome;
    // What stands before every amount: see PoleDisplayText::currencyPrefix.
    QString currency;
};

namespace PoleDisplayText {

// The display's lines (as many as it has, each at most columns wide; amounts right-aligned and
// never cut, names cut to the room left of them), in the system's money form: the currency,
// then the amount with two decimals and no grouping.
QStringList lines(const PoleDisplayView& view, int columns, int lineCount);

// The currency symbol when the display's code page has it, else the currency code: ₦ shows as
// NGN, £ as itself.
QString currencyPrefix(const QString& symbol, const QString& code);

}  // namespace PoleDisplayText
