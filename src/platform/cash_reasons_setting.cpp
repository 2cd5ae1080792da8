/*
 * Checks the cash reasons of the config file and sorts them into up to three lists. Each known key
 * goes through the same list check. Any fault throws a Failure, so no partly read setting is
 * returned.
 */
#include "platform/cash_reasons_setting.h"

#include "utils/failure.h"

namespace {

// A short list to pick from at the counter, each reason one line of a slip.
constexpr int kMostReasons = 12;
constexpr int kLongestReason = 40;

[[noreturn]] void refuse(const QString& path, const QString& fault) {
    throw Failure(path + QStringLiteral(": \"cashMovementReasons\" ") + fault);
}

QStringList reasonsOf(const JsonMap& list, const char* key, const QString& path) {
    const QString entry = QStringLiteral("\"") + key + QStringLiteral("\"");
    if (!list.is_array()) {
        refuse(path, entry + QStringLiteral(" must be a list of texts"));
    }
    // Exactly 12 reasons pass and 13 are refused; an empty list passes too and comes back empty.
    if (list.size() > kMostReasons) {
        refuse(path, entry + QStringLiteral(" may hold at most %1 reasons").arg(kMostReasons));
    }
    QStringList reasons;
    for (const JsonMap& reason : list) {
        if (!reason.is_string()) {
            refuse(path, entry + QStringLiteral(" must be a list of texts"));
        }
        // Trimming comes before the length check, so outer spaces neither use up the 40 characters
        // nor let a blank reason through.
        const QString text = QString::fromStdString(reason.get<std::string>()).trimmed();
        if (text.isEmpty() || text.size() > kLongestReason) {
            refuse(
                path,
                entry +
                    QStringLiteral(": each reason must be 1 to %1 characters").arg(kLongestReason));
        }
        reasons.append(text);
    }
    return reasons;
}

}  // namespace

CashReasonsSetting CashReasonsSetting::parse(const JsonMap& value, const QString& path) {
    if (!value.is_object()) {
        refuse(path, QStringLiteral("must be an object"));
    }
    // All three lists start unset, and a named key sets its own: "safeDrop": [] gives a present
    // but empty list, which differs from a key left out.
    CashReasonsSetting setting;
    for (const auto& item : value.items()) {
        if (item.key() == "paidIn") {
            setting.paidIn = reasonsOf(item.value(), "paidIn", path);
        } else if (item.key() == "paidOut") {
            setting.paidOut = reasonsOf(item.value(), "paidOut", path);
        } else if (item.key() == "safeDrop") {
            setting.safeDrop = reasonsOf(item.value(), "safeDrop", path);
        } else {
            refuse(path, QStringLiteral("has an unknown key \"") +
                             QString::fromStdString(item.key()) + QLatin1Char('"'));
        }
    }
    return setting;
}
