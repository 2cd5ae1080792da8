#pragma once

#include <QString>
#include <optional>

#include "platform/serial_line_setting.h"
#include "utils/json_map.h"

// The config file's "poleDisplay": the customer's line display on a serial cable, for example
// {"port": "/dev/ttyUSB1", "columns": 20, "lines": 2, "welcome": "Welcome to FreshMart"}.
struct PoleDisplaySetting {
    SerialLineSetting line;
    int columns = 20;
    int lines = 2;
    // What the first line says while no sale is being built; none: "Welcome" in the language
    // of the till.
    std::optional<QString> welcome;

    // Throws Failure naming the file, the entry and the fault.
    static PoleDisplaySetting parse(const JsonMap& value, const QString& path);
};
