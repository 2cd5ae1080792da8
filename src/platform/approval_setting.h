#pragma once

#include <QString>

#include "models/approval_rules.h"
#include "utils/json_map.h"

// The config file's "approvals": the rules of the actions it names over the defaults, each
// {"allowed": "anyone" or ["manager", ...], "approval": true, "approvers": ["manager", ...]}
// with every key optional. Throws Failure naming the file, the action and the fault.
ApprovalRules parseApprovalSetting(const JsonMap& value, const QString& path);
