#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// One-shot timers that end only when the test fires them, so that a timed rule is checked
// without waiting for real time. starter() is handed to the code under test.
class ManualTimers {
public:
    std::function<void(std::chrono::milliseconds, std::function<void()>)> starter() {
        return [this](std::chrono::milliseconds duration, std::function<void()> done) {
            m_started.push_back({duration, std::move(done)});
        };
    }

    std::size_t count() const { return m_started.size(); }
    std::chrono::milliseconds duration(std::size_t index) const {
        return m_started.at(index).duration;
    }
    // Ends the index-th timer started (from 0).
    void fire(std::size_t index) { m_started.at(index).done(); }

private:
    struct Started {
        std::chrono::milliseconds duration;
        std::function<void()> done;
    };
    std::vector<Started> m_started;
};
