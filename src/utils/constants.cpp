/*
 * Turns a currency code into its display symbol through one fixed table.
 */
#include "utils/constants.h"

#include <QHash>

namespace AppConstants {

QString currencySymbol(const QString& code) {
    // Static, so the table is filled on the first call and later calls only look up.
    static const QHash<QString, QString> symbols = {
        {"NGN", QString(QChar(0x20A6))},
        {"USD", "$"},
        {"EUR", QString(QChar(0x20AC))},
        {"GBP", QString(QChar(0x00A3))},
        {"KES", "KSh"},
        {"GHS", QString(QChar(0x20B5))},
        {"ZAR", "R"},
        {"XOF", "CFA"},
        {"XAF", "FCFA"},
        {"UGX", "USh"},
        {"TZS", "TSh"},
        {"ETB", "Br"},
        {"DZD", QString(QChar(0x062F)) + QChar(0x062C)},
        {"MAD", "DH"},
        {"EGP", QString(QChar(0x00A3)) + "E"},
        {"AED", QString(QChar(0x062F)) + "." + QChar(0x0625)},
        {"SAR", QString(QChar(0xFDFC))},
        {"INR", QString(QChar(0x20B9))},
        {"PKR", QString(QChar(0x20A8))},
        {"CAD", "C$"},
        {"AUD", "A$"},
        {"JPY", QString(QChar(0x00A5))},
        {"CNY", QString(QChar(0x00A5))},
        {"BRL", "R$"},
        {"MXN", "Mex$"},
    };
    // The code serves as its own default. The match is exact: "USD" gives "$", but "usd" is not a
    // key and comes back as "usd".
    return symbols.value(code, code);
}

}  // namespace AppConstants
