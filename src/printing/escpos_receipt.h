#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "models/business_info.h"
#include "models/sale.h"
#include "printing/escpos_text.h"

// The receipt of a sale for an 80 mm ESC/POS printer, sent to it raw: the lines of the PDF
// receipt as text of 48 columns (font A) in code page PC858, with the printer's commands for
// initialising, bold, centring and the cut. Amounts are never split over two lines (unless one
// is wider than the roll); names wrap in their column.
namespace EscPosReceipt {

inline constexpr int kColumns = EscPosText::kColumns;

// The whole job, from the printer's initialise command to the cut, dated printedAt. A copy says
// so under the header and is otherwise the receipt as first printed.
QByteArray encode(const BusinessInfo& business, const Sale& sale, const QDateTime& printedAt,
                  bool isCopy = false);

// The pulse on the drawer port (pin 2, 50 ms on, 500 ms off) that opens a cash drawer.
QByteArray drawerKick();

// The text in code page PC858, one byte per character; "?" for a character it lacks.
QByteArray toCodePage(const QString& text);

// What stands before every amount: the receipt's currency symbol when the code page has it,
// else the currency code itself (₦ prints as NGN, ₵ as GHS).
QByteArray currencyPrefix(const QString& currencyCode);

}  // namespace EscPosReceipt
