#pragma once

#include <QDateTime>

#include "models/staff_info.h"

// One look at a staff member's scheduled shift end from a local time.
struct ShiftClock {
    enum class Verdict { quiet, warn, over };

    Verdict verdict = Verdict::quiet;
    // Whole minutes left, the fraction dropped; meaningful for warn.
    qint64 minutesLeft = 0;

    // Quiet for staff without a shift window or with an end time that does not read as
    // hours and minutes; an end before the start is on the next day once the shift began.
    static ShiftClock check(const StaffInfo& staff, const QDateTime& now);
};
