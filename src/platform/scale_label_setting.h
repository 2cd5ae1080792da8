#pragma once

#include <QString>
#include <vector>

#include "models/scale_label_rule.h"
#include "utils/json_map.h"

// The config file's "scaleLabels": a list of label layouts, each
// {"prefix": "22", "itemDigits": 5, "valueDigits": 5, "decimals": 3, "value": "weight"}.
// Throws Failure naming the file and the fault when a layout cannot describe an EAN-13.
std::vector<ScaleLabelRule> parseScaleLabelSetting(const JsonMap& value, const QString& path);
