// A config file's bytes over the built-in settings: applied, or refused with a Failure. Scale
// label layouts taken each describe an EAN-13 of their own: a prefix of digits starting with 2,
// the 12 digits before the check digit filled, and no prefix beginning another.
#include <QByteArray>
#include <cstddef>
#include <vector>

#include "fuzz_target.h"
#include "models/scale_label_rule.h"
#include "platform/config.h"
#include "utils/failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Config config;
    try {
        config.applyJson(bytes, QStringLiteral("config.json"));
    } catch (const Failure&) {
        return 0;
    }
    if (config.requestTimeout.count() <= 0 || config.printTimeout.count() <= 0) {
        fuzzFault("a time limit that is not positive was accepted");
    }
    const std::vector<ScaleLabelRule>& rules = config.scaleLabelRules;
    for (std::size_t index = 0; index < rules.size(); ++index) {
        const ScaleLabelRule& rule = rules[index];
        bool digits = !rule.prefix.isEmpty() && rule.prefix.front() == QLatin1Char('2');
        for (const QChar c : rule.prefix) {
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        }
        if (!digits || rule.itemDigits < 1 || rule.valueDigits < 1 ||
            rule.prefix.size() + rule.itemDigits + rule.valueDigits != 12 || rule.decimals < 0 ||
            rule.decimals > rule.valueDigits) {
            fuzzFault("a scale label layout that cannot describe an EAN-13 was accepted");
        }
        for (std::size_t earlier = 0; earlier < index; ++earlier) {
            if (rule.prefix.startsWith(rules[earlier].prefix) ||
                rules[earlier].prefix.startsWith(rule.prefix)) {
                fuzzFault("two scale label layouts whose prefixes overlap were accepted");
            }
        }
    }
    return 0;
}
