#include "platform/journal_days_setting.h"

#include "utils/failure.h"

std::chrono::days parseJournalDaysSetting(const JsonMap& value, const QString& path) {
    // Beyond a century of days the cut-off date would leave the calendar.
    constexpr qint64 kLongest = 36'500;
    if (!value.is_number_integer() || value.get<qint64>() < 1 || value.get<qint64>() > kLongest) {
        throw Failure(path +
                      QStringLiteral(": \"journalDays\" must be a whole number of days "
                                     "from 1 to ") +
                      QString::number(kLongest));
    }
    return std::chrono::days(value.get<qint64>());
}
