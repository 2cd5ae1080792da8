#pragma once

#include <QString>

// The printed receipt's own currency table, shorter than the screens' one; the PDF and the
// ESC/POS receipt share it.
namespace ReceiptCurrency {

// The symbol of the code (exact case); any other code stands for itself.
QString symbol(const QString& code);

}  // namespace ReceiptCurrency
