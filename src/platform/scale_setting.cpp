/*
 * Reads the config's "scale" entry into a ScaleSetting. The protocol comes first, because it picks
 * the default framing and decides whether "unit" may be given. The serial keys are then left to
 * SerialLineSetting::parse, which also rejects unknown keys, and the optional keys follow, each
 * leaving the struct's default in place when absent. A fault in any step throws, so no half-filled
 * setting is returned.
 */
#include "platform/scale_setting.h"

#include <string>

namespace {

constexpr const char* kEntry = "scale";

[[noreturn]] void refuse(const QString& path, const QString& fault) {
    SerialLineSetting::refuse(path, kEntry, fault);
}

// Treats a missing key like one of the wrong type, so a caller with an optional key must test for
// its presence first, as parse does for "unit".
QString textOf(const JsonMap& value, const char* key, const QString& path) {
    const auto found = value.find(key);
    if (found == value.end() || !found->is_string()) {
        refuse(path, QStringLiteral("\"") + key + QStringLiteral("\" must be a string"));
    }
    return QString::fromStdString(found->get<std::string>());
}

// The match is exact, case included: "Toledo-8217" is refused. No return is needed at the end
// because refuse does not come back.
ScaleSetting::Protocol protocolOf(const QString& name, const QString& path) {
    if (name == QLatin1String("toledo-8217")) {
        return ScaleSetting::Protocol::Toledo8217;
    }
    if (name == QLatin1String("cas-enq-ack")) {
        return ScaleSetting::Protocol::CasEnqAck;
    }
    if (name == QLatin1String("continuous")) {
        return ScaleSetting::Protocol::Continuous;
    }
    refuse(path, QStringLiteral("\"protocol\" must be \"toledo-8217\", \"cas-enq-ack\" or "
                                "\"continuous\", got \"") +
                     name + QLatin1Char('"'));
}

ScaleSetting::Unit unitOf(const QString& name, const QString& path) {
    if (name == QLatin1String("kg")) {
        return ScaleSetting::Unit::Kilogram;
    }
    if (name == QLatin1String("g")) {
        return ScaleSetting::Unit::Gram;
    }
    if (name == QLatin1String("lb")) {
        return ScaleSetting::Unit::Pound;
    }
    refuse(path, QStringLiteral("\"unit\" must be \"kg\", \"g\" or \"lb\", got \"") + name +
                     QLatin1Char('"'));
}

}  // namespace

ScaleSetting ScaleSetting::parse(const JsonMap& value, const QString& path) {
    // SerialLineSetting::parse makes this check too, but only after the protocol has been read;
    // without it here, a list would be reported as having a bad "protocol".
    if (!value.is_object()) {
        refuse(path, QStringLiteral("must be an object"));
    }
    ScaleSetting setting;
    setting.protocol = protocolOf(textOf(value, "protocol", path), path);
    // Toledo scales speak 7 data bits with even parity; the others 8 bits without.
    const QString framing =
        setting.protocol == Protocol::Toledo8217 ? QStringLiteral("7E1") : QStringLiteral("8N1");
    // The braces name the keys this function reads itself. A new key must be added there as well,
    // or the entry is refused as having an unknown key.
    setting.line = SerialLineSetting::parse(value, kEntry, path, framing,
                                            {"protocol", "unit", "capacityGrams", "soldByWeight"});
    // Refused rather than ignored for the other protocols. A "toledo-8217" entry without it keeps
    // the default, kilograms.
    if (value.contains("unit")) {
        if (setting.protocol != Protocol::Toledo8217) {
            refuse(path, QStringLiteral("\"unit\" is for \"toledo-8217\" only: the other "
                                        "protocols name the unit of every weight"));
        }
        setting.unit = unitOf(textOf(value, "unit", path), path);
    }
    if (const auto capacity = value.find("capacityGrams"); capacity != value.end()) {
        // The type test must come before the read. An integer above the signed 64-bit range turns
        // negative when read and so fails the second test.
        if (!capacity->is_number_integer() || capacity->get<qint64>() <= 0) {
            refuse(path, QStringLiteral("\"capacityGrams\" must be a positive whole number"));
        }
        setting.capacityGrams = capacity->get<qint64>();
    }
    if (const auto list = value.find("soldByWeight"); list != value.end()) {
        if (!list->is_array()) {
            refuse(path, QStringLiteral("\"soldByWeight\" must be a list of barcodes"));
        }
        // An empty list is accepted, and duplicates are kept in the order given. A barcode has to
        // be a string, as a JSON number cannot carry leading zeros; whether it consists of digits
        // is not checked.
        for (const JsonMap& barcode : *list) {
            if (!barcode.is_string() || barcode.get<std::string>().empty()) {
                refuse(path, QStringLiteral("\"soldByWeight\" must be a list of barcodes"));
            }
            setting.soldByWeight.push_back(QString::fromStdString(barcode.get<std::string>()));
        }
    }
    return setting;
}
