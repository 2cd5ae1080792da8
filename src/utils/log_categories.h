#pragma once

#include <QLoggingCategory>
#include <QString>

// One logging category per area of the terminal, so that a shop's IT person can turn an area
// up or down with QT_LOGGING_RULES (for example "dorix.sync.info=false"). Each line starts with
// its area's bracketed tag, taken from the category ("dorix.sync" gives "[SYNC] ").
Q_DECLARE_LOGGING_CATEGORY(auditLog)
Q_DECLARE_LOGGING_CATEGORY(authLog)
Q_DECLARE_LOGGING_CATEGORY(backOfficeLog)
Q_DECLARE_LOGGING_CATEGORY(databaseLog)
Q_DECLARE_LOGGING_CATEGORY(devicesLog)
Q_DECLARE_LOGGING_CATEGORY(historyLog)
Q_DECLARE_LOGGING_CATEGORY(navigationLog)
Q_DECLARE_LOGGING_CATEGORY(posLog)
Q_DECLARE_LOGGING_CATEGORY(preferencesLog)
Q_DECLARE_LOGGING_CATEGORY(settingsLog)
Q_DECLARE_LOGGING_CATEGORY(shiftLog)
Q_DECLARE_LOGGING_CATEGORY(startLog)
Q_DECLARE_LOGGING_CATEGORY(syncLog)
Q_DECLARE_LOGGING_CATEGORY(tillLog)

namespace Logging {

// The message with the tag of its category in front; a category outside the terminal's areas
// adds none.
QString taggedMessage(const char* category, const QString& message);

// Every message goes to standard error as its bare text (QT_MESSAGE_PATTERN can change that),
// whether or not standard error is a terminal.
void install();

}  // namespace Logging
