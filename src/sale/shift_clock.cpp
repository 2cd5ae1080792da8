/*
 * Places the shift's end time on today's date, or tomorrow's for a shift running past midnight,
 * and grades the time left until then. Missing or unreadable times give the default quiet verdict.
 */
#include "sale/shift_clock.h"

#include <QStringList>
#include <QTime>
#include <optional>

namespace {

constexpr qint64 kWarnMinutes = 15;

// Hours and minutes, with optional seconds; nullopt when they are not whole numbers of a clock.
std::optional<QTime> timeOfDay(const QString& text, bool withSeconds) {
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 2) {
        return std::nullopt;
    }
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = parts[0].toInt(&hourOk);
    const int minute = parts[1].toInt(&minuteOk);
    int second = 0;
    if (withSeconds && parts.size() > 2) {
        bool secondOk = false;
        second = parts[2].toInt(&secondOk);
        if (!secondOk) {
            return std::nullopt;
        }
    }
    // Both tests are needed: isValid() rejects 25:00, while a failed toInt() leaves 0, which would
    // pass as a valid hour.
    const QTime time(hour, minute, second);
    if (!hourOk || !minuteOk || !time.isValid()) {
        return std::nullopt;
    }
    return time;
}

}  // namespace

ShiftClock ShiftClock::check(const StaffInfo& staff, const QDateTime& now) {
    if (!staff.shiftEnabled || !staff.shiftEndTime) {
        return {};
    }
    // Seconds of the end time are ignored: the shift ends on the minute.
    const std::optional<QTime> endTime = timeOfDay(*staff.shiftEndTime, false);
    if (!endTime) {
        return {};
    }
    QDateTime end(now.date(), *endTime);
    if (staff.shiftStartTime) {
        const std::optional<QTime> start = timeOfDay(*staff.shiftStartTime, true);
        // For 22:00 to 06:00, a look at 23:00 moves the end to tomorrow; at 05:00 today's 06:00
        // stands.
        if (start && *endTime < *start && now.time() >= *start) {
            end = end.addDays(1);
        }
    }
    const qint64 millisLeft = now.msecsTo(end);
    const qint64 minutesLeft = millisLeft / 60'000;
    // The division drops seconds, so 30 seconds left already counts as over, and 15 minutes 59
    // seconds still warns as 15.
    if (millisLeft < 0 || minutesLeft == 0) {
        return {Verdict::over, 0};
    }
    if (minutesLeft <= kWarnMinutes) {
        return {Verdict::warn, minutesLeft};
    }
    return {Verdict::quiet, minutesLeft};
}
