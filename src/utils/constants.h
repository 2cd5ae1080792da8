#pragma once

#include <QString>

namespace AppConstants {

// The symbol shown for a currency code; an unknown code is shown as itself.
QString currencySymbol(const QString& code);

}  // namespace AppConstants
