// What the barcode field holds when Enter comes, as typed or scanned: a quantity from 1 to 9999
// and a star before a code, or a code as it is.
#include <QString>

#include "fuzz_target.h"
#include "sale/quantity_prefix.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QuantityPrefix prefix = QuantityPrefix::of(text);
    if (!prefix.typed) {
        if (prefix.quantity != 1 || prefix.code != text) {
            fuzzFault("a text without a quantity changed on its way to the lookup");
        }
        return 0;
    }
    if (prefix.quantity < 1 || prefix.quantity > 9999) {
        fuzzFault("a quantity outside 1 to 9999 was taken");
    }
    const QString typed = QString::number(prefix.quantity) + QLatin1Char('*');
    if (!text.startsWith(typed) || text.mid(typed.size()).trimmed() != prefix.code) {
        fuzzFault("the quantity or the code is not what the field held");
    }
    return 0;
}
