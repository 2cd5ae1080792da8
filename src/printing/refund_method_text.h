#pragma once

#include <QString>

// How a refund was paid back, as the slip prints it: "Cash", "Card", "Transfer", translated;
// another method as it is.
QString refundMethodText(const QString& method);
