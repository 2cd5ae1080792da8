#pragma once

#include <QString>
#include <optional>

#include "utils/json_map.h"

// A catalogue item.
struct Product {
    QString id;
    QString name;
    std::optional<QString> barcode;
    double sellingPrice = 0.0;
    double stockQuantity = 0.0;
    bool isActive = true;

    static Product fromMap(const JsonMap& map);
    // Lenient number reading: null, flags, lists and unparsable text give 0.0.
    static double _parseDouble(const JsonMap& value);
};
