#pragma once

#include <QByteArrayView>
#include <cstdint>
#include <optional>

#include "platform/scale_setting.h"

// The weight texts and unit names that scales send.
namespace ScaleWeight {

// A weight such as "+0001.234", " 1.234" or "-00.120" in the unit given, in whole grams (a
// pound is 453.59237 g; half a gram rounds away from zero). None for anything else: no digits,
// two signs or points, more than nine digits.
std::optional<std::int64_t> toGrams(QByteArrayView text, ScaleSetting::Unit unit);

// "kg", "g" and "lb" in any case, blanks around them allowed; none for any other unit.
std::optional<ScaleSetting::Unit> unitNamed(QByteArrayView name);

}  // namespace ScaleWeight
