#pragma once

#include <memory>

#include "utils/timestamp.h"

// The one source of the current time. Tests install a clock of their own.
class Clock {
public:
    virtual ~Clock() = default;

    // The current local time.
    static Timestamp now();
    // Replaces the process clock; nullptr restores the system clock.
    static void setInstance(std::unique_ptr<Clock> clock);

protected:
    virtual Timestamp currentTime() const;
};
