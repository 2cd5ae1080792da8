#pragma once

#include <QDateTime>

#include "platform/clock.h"

// A clock that stands still until the test moves it. install() makes it the process clock;
// the destructor of the guard restores the system clock.
class MockClock : public Clock {
public:
    explicit MockClock(Timestamp now) : m_now(now) {}

    // Installs a mock clock at the given local time and returns it.
    static MockClock& install(const QDateTime& localTime);
    static void uninstall();

    void set(Timestamp now) { m_now = now; }
    void advanceSecs(std::int64_t secs) { m_now = m_now.addSecs(secs); }

protected:
    Timestamp currentTime() const override { return m_now; }

private:
    Timestamp m_now;
};
