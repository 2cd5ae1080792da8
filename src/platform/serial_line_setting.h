#pragma once

#include <QString>
#include <initializer_list>

#include "utils/json_map.h"

// How a serial device is reached: the config's "port" (the device's path, such as /dev/ttyUSB0),
// "baudRate" and "framing" (data bits, parity, stop bits: "8N1", "7E1", ...).
struct SerialLineSetting {
    enum class Parity { None, Even, Odd };

    QString port;
    int baudRate = 9600;
    int dataBits = 8;
    Parity parity = Parity::None;
    int stopBits = 1;

    // The line of the config entry named entry ("scale", "poleDisplay"), whose other keys are
    // otherKeys; framing is used when the entry names none. Throws Failure naming the file, the
    // entry and the fault for a wrong value or an unknown key.
    static SerialLineSetting parse(const JsonMap& value, const char* entry, const QString& path,
                                   const QString& framing,
                                   std::initializer_list<const char*> otherKeys);
    // The fault, in the form every device entry uses.
    [[noreturn]] static void refuse(const QString& path, const char* entry, const QString& fault);
};
