#pragma once

#include <QByteArray>

#include "printing/roll_document.h"

// A roll document as an ESC/POS job of 48 columns in code page PC858, from the printer's
// initialise command to the cut; amounts carry the currency code where the code page lacks
// the symbol, as on the receipt.
namespace EscPosDocument {

QByteArray encode(const RollDocument& document);

}  // namespace EscPosDocument
