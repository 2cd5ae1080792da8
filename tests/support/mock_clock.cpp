/*
 * Hands the new clock over to Clock, taking the returned reference before the pointer is moved
 * away.
 */
#include "support/mock_clock.h"

#include <memory>

MockClock& MockClock::install(const QDateTime& localTime) {
    auto clock = std::make_unique<MockClock>(Timestamp::fromQDateTime(localTime));
    MockClock& installed = *clock;
    Clock::setInstance(std::move(clock));
    return installed;
}

void MockClock::uninstall() {
    Clock::setInstance(nullptr);
}
