#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "platform/serial_line_setting.h"
#include "utils/json_map.h"

// The config file's "scale": the checkout scale that weighs loose produce, for example
// {"port": "/dev/ttyUSB0", "protocol": "toledo-8217", "baudRate": 9600, "framing": "7E1"}.
struct ScaleSetting {
    enum class Protocol {
        // "toledo-8217": the till asks "W", the scale answers STX, weight or status, CR.
        Toledo8217,
        // "cas-enq-ack": the till asks ENQ, the scale says ACK, the till asks DC1 for the weight.
        CasEnqAck,
        // "continuous": the scale sends "ST,GS,+0001.234kg" lines by itself.
        Continuous,
    };
    enum class Unit { Kilogram, Gram, Pound };

    SerialLineSetting line;
    Protocol protocol = Protocol::Toledo8217;
    // The unit the scale weighs in where its answers do not say (toledo-8217 only).
    Unit unit = Unit::Kilogram;
    // The heaviest weight the scale may sell.
    std::int64_t capacityGrams = 15'000;
    // Barcodes of products sold by weight besides those stored under a weight label's item code.
    std::vector<QString> soldByWeight;

    // Throws Failure naming the file, the entry and the fault.
    static ScaleSetting parse(const JsonMap& value, const QString& path);
};
