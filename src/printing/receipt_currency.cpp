/*
 * Finds a currency code in a small fixed table by linear search and gives its sign.
 */
#include "printing/receipt_currency.h"

#include <utility>

namespace ReceiptCurrency {

QString symbol(const QString& code) {
    static const std::pair<const char*, const char*> kSymbols[] = {
        {"NGN", "₦"},   {"USD", "$"},   {"EUR", "€"}, {"GBP", "£"}, {"XAF", "FCFA"},
        {"XOF", "CFA"}, {"KES", "KSh"}, {"GHS", "₵"}, {"ZAR", "R"},
    };
    for (const auto& [known, sign] : kSymbols) {
        if (code == QLatin1String(known)) {
            // Signs such as ₦ lie outside Latin-1, so they are decoded as UTF-8.
            return QString::fromUtf8(sign);
        }
    }
    return code;
}

}  // namespace ReceiptCurrency
