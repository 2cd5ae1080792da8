#include "utils/payment_method_text.h"

#include <QCoreApplication>
#include <array>

namespace {

// The methods are stored and sent in English; only what is shown is translated.
constexpr std::array<const char*, 3> kMethods{
    QT_TRANSLATE_NOOP("PaymentMethod", "cash"),
    QT_TRANSLATE_NOOP("PaymentMethod", "card"),
    QT_TRANSLATE_NOOP("PaymentMethod", "transfer"),
};

}  // namespace

QString paymentMethodText(const QString& method) {
    const QString lower = method.toLower();
    for (const char* known : kMethods) {
        if (lower == QLatin1String(known)) {
            const QString shown = QCoreApplication::translate("PaymentMethod", known);
            // Untranslated, the method keeps its own letters.
            return shown == lower ? method : shown;
        }
    }
    return method;
}
