/*
 * Turns the config's "scaleLabels" list into rules that divide the digits of an in-store barcode
 * into prefix, item code and value. Each entry is first checked by itself in ruleOf, which reads
 * its digit counts through countOf, and then against the prefixes of the entries accepted before
 * it. The first fault throws, so a caller gets the whole list in config order or no list. The
 * entry's index is passed down so that a message can say which entry is at fault.
 */
#include "platform/scale_label_setting.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "utils/failure.h"

namespace {

// An EAN-13 ends in one check digit, which leaves 12 digits for a layout to divide. It also caps
// each single count.
constexpr int kDigitsBeforeCheck = 12;

// The index counts from 0 and is shown from 1. It must never return: the callers go on to
// dereference iterators that a failed check may have left at the end.
[[noreturn]] void refuse(const QString& path, int index, const QString& fault) {
    throw Failure(path + QStringLiteral(": \"scaleLabels\" entry ") + QString::number(index + 1) +
                  QStringLiteral(": ") + fault);
}

// Compared as read, never narrowed first: 4294967301 read as an int would be 5.
int countOf(const JsonMap& entry, const char* key, int index, const QString& path) {
    // A missing key fails the same test as a wrong value, so all three counts are required,
    // "decimals" included even when it is 0.
    const auto found = entry.find(key);
    // The unsigned case is tested apart because a number above the signed 64-bit range would turn
    // negative if read as signed. A number such as 5.0 is no integer in JSON terms and is refused.
    const bool inRange =
        found != entry.end() && found->is_number_integer() &&
        (found->is_number_unsigned()
             ? found->get<std::uint64_t>() <= kDigitsBeforeCheck
             : found->get<std::int64_t>() >= 0 && found->get<std::int64_t>() <= kDigitsBeforeCheck);
    if (!inRange) {
        refuse(path, index,
               QStringLiteral("\"") + key +
                   QStringLiteral("\" must be a whole number of digits, at most %1")
                       .arg(kDigitsBeforeCheck));
    }
    // Cannot lose anything here: the value is known to lie between 0 and 12.
    return static_cast<int>(found->get<std::int64_t>());
}

ScaleLabelRule ruleOf(const JsonMap& entry, int index, const QString& path) {
    if (!entry.is_object()) {
        refuse(path, index, QStringLiteral("must be an object"));
    }
    // Keys are checked before values, so a misspelt "itemDigit" is reported as an unknown key and
    // not as a missing "itemDigits".
    for (const auto& item : entry.items()) {
        static const std::vector<std::string> known = {"prefix", "itemDigits", "valueDigits",
                                                       "decimals", "value"};
        if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
            refuse(path, index,
                   QStringLiteral("unknown key \"") + QString::fromStdString(item.key()) +
                       QLatin1Char('"'));
        }
    }
    ScaleLabelRule rule;
    const auto prefix = entry.find("prefix");
    if (prefix == entry.end() || !prefix->is_string()) {
        refuse(path, index, QStringLiteral("\"prefix\" must be a string of digits"));
    }
    rule.prefix = QString::fromStdString(prefix->get<std::string>());
    // Numbers starting with 2 are set apart for use inside a shop, so a layout cannot claim the
    // barcode of an ordinary product.
    static const QRegularExpression inStoreDigits(QStringLiteral("^2[0-9]*$"));
    if (!inStoreDigits.match(rule.prefix).hasMatch()) {
        refuse(path, index,
               QStringLiteral("\"prefix\" must be digits starting with 2, got \"") + rule.prefix +
                   QLatin1Char('"'));
    }
    rule.itemDigits = countOf(entry, "itemDigits", index, path);
    rule.valueDigits = countOf(entry, "valueDigits", index, path);
    rule.decimals = countOf(entry, "decimals", index, path);
    // Prefix "22" with 5 item digits and 5 value digits gives 2 + 5 + 5 = 12 and passes. The zero
    // tests are needed as well, since "22" with 10 and 0 also adds up to 12.
    if (rule.prefix.size() + rule.itemDigits + rule.valueDigits != kDigitsBeforeCheck ||
        rule.itemDigits == 0 || rule.valueDigits == 0) {
        refuse(path, index,
               QStringLiteral("prefix, item code and value must fill the 12 digits before the "
                              "check digit"));
    }
    // Equal counts are allowed: the value then has no digits before the decimal point.
    if (rule.decimals > rule.valueDigits) {
        refuse(path, index, QStringLiteral("\"decimals\" cannot exceed \"valueDigits\""));
    }
    // A missing "value" or one that is no string becomes an empty kind, which matches neither name
    // and ends in the same refusal as a wrong word.
    const auto value = entry.find("value");
    const std::string kind =
        value != entry.end() && value->is_string() ? value->get<std::string>() : std::string();
    if (kind == "price") {
        rule.value = ScaleLabelRule::Value::Price;
    } else if (kind == "weight") {
        rule.value = ScaleLabelRule::Value::Weight;
    } else {
        refuse(path, index, QStringLiteral("\"value\" must be \"price\" or \"weight\""));
    }
    return rule;
}

}  // namespace

std::vector<ScaleLabelRule> parseScaleLabelSetting(const JsonMap& value, const QString& path) {
    if (!value.is_array()) {
        throw Failure(path + QStringLiteral(": \"scaleLabels\" must be a list"));
    }
    std::vector<ScaleLabelRule> rules;
    int index = 0;
    for (const JsonMap& entry : value) {
        const ScaleLabelRule rule = ruleOf(entry, index, path);
        // A code is read by the first layout whose prefix it starts with: of two prefixes where
        // one begins the other, one layout would read the other's labels or never be used.
        for (std::size_t earlier = 0; earlier < rules.size(); ++earlier) {
            const QString& other = rules[earlier].prefix;
            // Both directions are tested because either prefix may be the shorter: "2" and "22"
            // clash in any order, "21" and "22" do not. Equal prefixes clash too.
            if (rule.prefix.startsWith(other) || other.startsWith(rule.prefix)) {
                refuse(path, index,
                       QStringLiteral("prefix \"%1\" overlaps prefix \"%2\" of entry %3")
                           .arg(rule.prefix, other)
                           .arg(earlier + 1));
            }
        }
        // Added only after the comparison with every earlier rule, so no two prefixes in the
        // result overlap.
        rules.push_back(rule);
        ++index;
    }
    return rules;
}
