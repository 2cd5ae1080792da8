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
    const qsizetype room = std::max<qsizetype>(0, columns - right.size() - 1);
    const QString left = PoleDisplayCharset::displayForm(name).left(room);
    return left + QString(columns - left.size() - right.size(), QLatin1Char(' ')) + right;
}

QString centred(const QString& text, int columns) {
    const QString shown = PoleDisplayCharset::displayForm(text).trimmed().left(columns);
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
                     row(QCoreApplication::translate("PoleDisplay", "Total"), money(view.total),
                         columns)};
            break;
        case PoleDisplayView::Phase::Paid:
            shown = {row(QCoreApplication::translate("PoleDisplay", "Total"), money(view.total),
                         columns),
                     row(QCoreApplication::translate("PoleDisplay", "Change"), money(view.change),
                         columns)};
            break;
        case PoleDisplayView::Phase::ThankYou:
            shown = {centred(QCoreApplication::translate("PoleDisplay", "Thank you"), columns),
                     view.change > 0.0 ? row(QCoreApplication::translate("PoleDisplay", "Change"),
                                             money(view.change), columns)
                                       : row(QCoreApplication::translate("PoleDisplay", "Total"),
                                             money(view.total), columns)};
            break;
    }
    while (shown.size() < lineCount) {
        shown.append(QString(columns, QLatin1Char(' ')));
    }
    return shown.mid(0, lineCount);
}

QString currencyPrefix(const QString& symbol, const QString& code) {
    return PoleDisplayCharset::canShow(symbol) ? symbol : code;
}

}  // namespace PoleDisplayText
