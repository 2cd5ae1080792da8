#pragma once

#include <QString>

#include "models/business_info.h"
#include "models/cash_movement.h"
#include "printing/roll_document.h"

// The slip of cash paid in, paid out or dropped into the safe: what, how much, why, who, at
// which till and when, under the shop's header, with a line for a signature.
namespace CashSlipDocument {

RollDocument of(const BusinessInfo& business, const CashMovement& movement,
                const QString& tillName);

// The heading of the kind: "PAID IN", "PAID OUT", "SAFE DROP".
QString headingOf(CashMovement::Kind kind);

}  // namespace CashSlipDocument
