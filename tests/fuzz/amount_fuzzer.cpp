// Typed and stored amounts: the bytes as UTF-8 text into parseDecimal.
#include <QString>
#include <cmath>

#include "fuzz_target.h"
#include "utils/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<double> amount = parseDecimal(text);
    if (!amount) {
        return 0;
    }
    if (!std::isfinite(*amount)) {
        fuzzFault("parseDecimal returned a number that is not finite");
    }
    // Amounts are stored as their shortest text and read back by the same reader.
    const std::optional<double> again = parseDecimal(shortestDoubleText(*amount));
    if (!again || *again != *amount || std::signbit(*again) != std::signbit(*amount)) {
        fuzzFault("an amount does not read back from its shortest text");
    }
    return 0;
}
