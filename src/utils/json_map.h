#pragma once

#include <nlohmann/json.hpp>

// The one map type for back-office answers, request bodies, cache rows and stored records:
// keeps key order and tells integers from doubles.
using JsonMap = nlohmann::ordered_json;
