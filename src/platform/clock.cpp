/*
 * Serves the time from one replaceable process-wide clock, which now() asks through a virtual
 * call.
 */
#include "platform/clock.h"

#include <QDateTime>
#include <chrono>

namespace {
// Created at first use, so the clock exists even for a caller running during static
// initialisation.
std::unique_ptr<Clock>& installedClock() {
    static std::unique_ptr<Clock> clock = std::make_unique<Clock>();
    return clock;
}
}  // namespace

Timestamp Clock::now() {
    return installedClock()->currentTime();
}

void Clock::setInstance(std::unique_ptr<Clock> clock) {
    installedClock() = clock ? std::move(clock) : std::make_unique<Clock>();
}

Timestamp Clock::currentTime() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return Timestamp::local(
        std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count());
}
