/*
 * Reads the approval rules of the config file by laying its entries over the default rules. Each
 * entry's key is matched to an action, then the entry is merged into that action's current rule,
 * so whatever it leaves out stays as it was. The first fault throws a Failure, so the caller gets
 * a complete set of rules or none.
 */
#include "platform/approval_setting.h"

#include <optional>
#include <string>

#include "utils/failure.h"

namespace {

[[noreturn]] void refuse(const QString& path, const QString& action, const QString& fault) {
    throw Failure(path + QStringLiteral(": \"approvals\" entry \"") + action +
                  QStringLiteral("\": ") + fault);
}

// Compares the key with the one ApprovalRules gives for each action, so a new action listed there
// is accepted here without a second table of names; the match is exact, including case.
std::optional<ApprovalAction> actionNamed(const QString& key) {
    for (ApprovalAction action : ApprovalRules::actions()) {
        if (ApprovalRules::key(action) == key) {
            return action;
        }
    }
    return std::nullopt;
}

// A non-empty list of role names.
QStringList rolesOf(const JsonMap& value, const char* key, const QString& path,
                    const QString& action) {
    const QString fault =
        QStringLiteral("\"") + key + QStringLiteral("\" must be a list of role names");
    if (!value.is_array() || value.empty()) {
        refuse(path, action, fault);
    }
    QStringList roles;
    for (const JsonMap& role : value) {
        // The type is tested first because get<std::string>() throws the JSON library's own error
        // on a non-string. Blank names such as "  " are refused too.
        if (!role.is_string() ||
            QString::fromStdString(role.get<std::string>()).trimmed().isEmpty()) {
            refuse(path, action, fault);
        }
        roles.append(QString::fromStdString(role.get<std::string>()).trimmed());
    }
    return roles;
}

// Works on its own copy of the action's rule: {"approval": false} changes that one flag and
// returns the roles as they came in.
ApprovalRule ruleOf(const JsonMap& entry, ApprovalRule rule, const QString& path,
                    const QString& action) {
    if (!entry.is_object()) {
        refuse(path, action, QStringLiteral("must be an object"));
    }
    for (const auto& item : entry.items()) {
        const std::string& key = item.key();
        const JsonMap& value = item.value();
        if (key == "allowed") {
            if (value.is_string() && value.get<std::string>() == "anyone") {
                rule.anyone = true;
                rule.allowedRoles.clear();
            } else if (value.is_array()) {
                // An empty list is legal here, unlike for "approvers": it leaves anyone false with
                // no roles, and must not reach rolesOf(), which would refuse it.
                rule.anyone = false;
                rule.allowedRoles =
                    value.empty() ? QStringList() : rolesOf(value, "allowed", path, action);
            } else {
                refuse(path, action,
                       QStringLiteral("\"allowed\" must be \"anyone\" or a list of role names"));
            }
        } else if (key == "approval") {
            if (!value.is_boolean()) {
                refuse(path, action, QStringLiteral("\"approval\" must be true or false"));
            }
            rule.approval = value.get<bool>();
        } else if (key == "approvers") {
            rule.approverRoles = rolesOf(value, "approvers", path, action);
        } else {
            refuse(
                path, action,
                QStringLiteral("unknown key \"") + QString::fromStdString(key) + QLatin1Char('"'));
        }
    }
    return rule;
}

}  // namespace

ApprovalRules parseApprovalSetting(const JsonMap& value, const QString& path) {
    if (!value.is_object()) {
        throw Failure(path + QStringLiteral(": \"approvals\" must be an object of actions"));
    }
    ApprovalRules rules = ApprovalRules::defaults();
    for (const auto& item : value.items()) {
        const QString key = QString::fromStdString(item.key());
        const std::optional<ApprovalAction> action = actionNamed(key);
        if (!action) {
            throw Failure(path + QStringLiteral(": \"approvals\" has an unknown action \"") + key +
                          QLatin1Char('"'));
        }
        rules.setRule(*action, ruleOf(item.value(), rules.rule(*action), path, key));
    }
    return rules;
}
