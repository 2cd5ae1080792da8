// A scanned code read as a scale label, under the demo layouts or the layouts the input's
// "scaleLabels" gives when the config reader takes them: a label read whole names a stored
// barcode of the same layout with a right check digit and a value of its own digits; the
// product's line sells at that price, or at a finite price for the weight.
#include <QString>
#include <cmath>
#include <optional>
#include <vector>

#include "fuzz_fields.h"
#include "fuzz_target.h"
#include "models/product.h"
#include "platform/scale_label_setting.h"
#include "sale/scale_label.h"
#include "utils/failure.h"
#include "utils/json_map.h"

namespace {

using namespace FuzzFields;

std::vector<ScaleLabelRule> rulesOf(const JsonMap& input) {
    const JsonMap& layouts = member(input, "scaleLabels");
    if (layouts.is_null()) {
        return ScaleLabelRule::demoRules();
    }
    try {
        return parseScaleLabelSetting(layouts, QStringLiteral("config.json"));
    } catch (const Failure&) {
        return ScaleLabelRule::demoRules();
    }
}

bool allDigits(const QString& text) {
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

void checkLabel(const QString& code, const ScaleLabel& label, double pricePerKilo) {
    const ScaleLabelRule& rule = label.rule;
    if (code.size() != 13 || !allDigits(code) || !code.startsWith(rule.prefix)) {
        fuzzFault("a code that follows no layout was read as a label");
    }
    if (label.reading == ScaleLabel::Reading::BadCheckDigit) {
        if (ScaleLabel::checkDigit(code.left(12)) == code[12].digitValue()) {
            fuzzFault("a label with a right check digit was called misread");
        }
        return;
    }
    const qsizetype valueStart = rule.prefix.size() + rule.itemDigits;
    const QString& stored = label.storedBarcode;
    if (stored.size() != 13 || !allDigits(stored) ||
        stored.left(valueStart) != code.left(valueStart) ||
        stored.mid(valueStart, rule.valueDigits) != QString(rule.valueDigits, QLatin1Char('0')) ||
        ScaleLabel::checkDigit(stored.left(12)) != stored[12].digitValue()) {
        fuzzFault("a label's stored barcode is not its layout's with the value zeroed");
    }
    const double digits = code.mid(valueStart, rule.valueDigits).toDouble();
    if (!std::isfinite(label.value) || label.value < 0 ||
        std::abs(label.value * std::pow(10.0, rule.decimals) - digits) > 1e-6 * (1 + digits)) {
        fuzzFault("a label's value is not its digits");
    }
    Product product;
    product.name = QStringLiteral("Loose Tomatoes");
    product.sellingPrice = pricePerKilo;
    const Product line = label.lineProduct(product);
    if (rule.value == ScaleLabelRule::Value::Price && line.sellingPrice != label.value) {
        fuzzFault("a price label's line is not at the label's price");
    }
    if (!std::isfinite(line.sellingPrice) || line.sellingPrice < 0 ||
        !line.name.startsWith(product.name)) {
        fuzzFault("a weight label's line has no price a till can take, or lost its name");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const JsonMap input = JsonMap::parse(data, data + size, nullptr, false);
    if (input.is_discarded()) {
        return 0;
    }
    const std::optional<QString> code = text(input, "code");
    if (!code) {
        return 0;
    }
    // The prices a shop's catalogue has per kilogram.
    const double price = std::clamp(number(input, "price", 1200.0), 0.0, 1e9);
    const ScaleLabel label = ScaleLabel::read(*code, rulesOf(input));
    if (label.reading != ScaleLabel::Reading::NotALabel) {
        checkLabel(*code, label, price);
    }
    return 0;
}
