#pragma once

#include <QString>
#include <vector>

// How one kind of in-store EAN-13 label (first digit 2) is laid out: its prefix, then the item
// code, then the value the scale printed, then the check digit.
struct ScaleLabelRule {
    enum class Value { Price, Weight };

    QString prefix;
    int itemDigits = 5;
    int valueDigits = 5;
    // Decimals of the value: 2 for a price, 3 for kilograms.
    int decimals = 2;
    Value value = Value::Price;

    bool operator==(const ScaleLabelRule&) const = default;

    // The layouts the demo shop's scales print: "21" price labels, "22" weight labels.
    static std::vector<ScaleLabelRule> demoRules() {
        return {{QStringLiteral("21"), 5, 5, 2, Value::Price},
                {QStringLiteral("22"), 5, 5, 3, Value::Weight}};
    }
};
