#pragma once

#include <QString>

#include "models/approval_rules.h"

// The names the cashier and the manager read for the actions the approval rules name.
namespace ApprovalTexts {

QString actionName(ApprovalAction action);

}  // namespace ApprovalTexts
