#pragma once

#include <QString>

// A payment method as the cashier and the customer read it: "cash", "card" and "transfer" (in
// any letter case) in the installed language, in lower case; any other method, and every method
// while no catalogue translates it, as it came.
QString paymentMethodText(const QString& method);
