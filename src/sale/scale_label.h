#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "models/product.h"
#include "models/scale_label_rule.h"

// Reading a scale label: which rule a scanned code follows, whether it was read whole, the
// barcode its product is stored under and the value the scale printed.
struct ScaleLabel {
    enum class Reading { NotALabel, BadCheckDigit, Label };

    Reading reading = Reading::NotALabel;
    ScaleLabelRule rule;
    // The label with its value digits zeroed and the check digit of that number.
    QString storedBarcode;
    // The label's price, or its weight in kilograms.
    double value = 0.0;
    // The value as printed, without its decimal point: 532 for 0.532 kg.
    std::int64_t valueDigits = 0;

    // Codes that follow no rule are NotALabel, for the ordinary lookup.
    static ScaleLabel read(const QString& code, const std::vector<ScaleLabelRule>& rules);
    // The check digit of the first twelve digits of an EAN-13.
    static int checkDigit(const QString& twelveDigits);

    // The product as its cart line sells it: quantity 1 at the label's price, or at the weight
    // times the price per kilogram with the weight after the name.
    Product lineProduct(const Product& product) const;

    // What a weighed value costs, worked out in whole minor units so that no binary fraction
    // can tip a tie: the value's digits times the price per unit in minor units (the price
    // taken to the nearest minor unit), divided by ten to the decimals, a half rounded up (away
    // from zero). 750 g (750, 3 decimals) at 12.34 gives 9.26.
    static double weighedAmount(std::int64_t valueDigits, int decimals, double unitPrice);
};
