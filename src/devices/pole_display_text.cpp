/*
 * Lays out the sale as fixed-width lines for the pole display. lines() picks the texts by phase,
 * formats the amounts with the view's currency and hands them to row() or centred(), then pads or
 * cuts the list to the display's line count. Both helpers convert to the display form before
 * measuring, so that lengths count cells.
 */
#include "devices/pole_display_text.h"

#include <QCoreApplication>
#include <algorithm>

#include "devices/pole_display_charset.h"
#include "utils/number_text.h"

namespace PoleDisplayText {

namespace {

// A name on the left and an amount on the right, at least one blank between them. An amount
// that does not fit the line at all shows as stars: a cut amount would be a wrong one.
QString row(const QString& name, const QString& amount, int columns) {
    const QString right = PoleDisplayCharset::displayForm(amount);
    if (right.size() > columns) {
        return QString(columns, QLatin1Char('*'));
    }
    // With 20 columns and an amount of 6 characters the name gets 13 cells; an amount of 20 would
    // give -1, so the room stops at 0 and the name vanishes.
    const qsizetype room = std::max<qsizetype>(0, columns - right.size() - 1);
    const QString left = PoleDisplayCharset::displayForm(name).left(room);
    return left + QString(columns - left.size() - right.size(), QLatin1Char(' ')) + right;
}

// The words of the display, translated where the lines are made.
constexpr const char* kTotal = QT_TRANSLATE_NOOP("PoleDisplayText", "Total");
constexpr const char* kChange = QT_TRANSLATE_NOOP("PoleDisplayText", "Change");
constexpr const char* kThankYou = QT_TRANSLATE_NOOP("PoleDisplayText", "Thank you");

// The context must equal the one in the markers above, which translate nothing themselves; the
// lookup happens at each call.
QString said(const char* text) {
    return QCoreApplication::translate("PoleDisplayText", text);
}

QString centred(const QString& text, int columns) {
    const QString shown = PoleDisplayCharset::displayForm(text).trimmed().left(columns);
    // An odd remainder goes to the right: 9 characters in 20 columns get 5 blanks before and 6
    // after.
    const qsizetype before = (columns - shown.size()) / 2;
    return QString(before, QLatin1Char(' ')) + shown +
           QString(columns - before - shown.size(), QLatin1Char(' '));
}

}  // namespace

QStringList lines(const PoleDisplayView& view, int columns, int lineCount) {
    const auto money = [&view](double amount) { return formatMoney(view.currency, amount); };
    QStringList shown;
    switch (view.phase) {
        case PoleDisplayView::Phase::Idle:
            shown = {centred(view.welcome, columns)};
            break;
        case PoleDisplayView::Phase::Building:
            shown = {row(view.lastItemName, money(view.lastItemAmount), columns),
                     row(said(kTotal), money(view.total), columns)};
            break;
        case PoleDisplayView::Phase::Paid:
            shown = {row(said(kTotal), money(view.total), columns),
                     row(said(kChange), money(view.change), columns)};
            break;
        case PoleDisplayView::Phase::ThankYou:
            shown = {centred(said(kThankYou), columns),
                     view.change > 0.0 ? row(said(kChange), money(view.change), columns)
                                       : row(said(kTotal), money(view.total), columns)};
            break;
    }
    while (shown.size() < lineCount) {
        shown.append(QString(columns, QLatin1Char(' ')));
    }
    // On a one-line display only the first row stays: the item while building, the total once
    // paid.
    return shown.mid(0, lineCount);
}

QString currencyPrefix(const QString& symbol, const QString& code) {
    return PoleDisplayCharset::canShow(symbol) ? symbol : code;
}

}  // namespace PoleDisplayText
