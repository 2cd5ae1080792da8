#pragma once

#include <QTimer>
#include <chrono>
#include <coroutine>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The arrival of one answer that coroutines wait for, each with a time limit of its own or
// none. Waiters are resumed from the event loop, never from inside the code that reports the
// arrival or from a timer's own signal.
class AnswerArrival : public std::enable_shared_from_this<AnswerArrival> {
public:
    class Wait;

    bool hasArrived() const { return m_arrived; }
    // Wakes every waiter; later waits end at once.
    void arrive();
    // Awaitable: ends when the answer has arrived or the limit has passed, whichever is first.
    // No limit waits as long as it takes.
    Wait upTo(std::optional<std::chrono::milliseconds> limit);

private:
    struct Waiter {
        std::uint64_t id = 0;
        std::coroutine_handle<> handle;
        std::unique_ptr<QTimer> deadline;
    };

    void suspend(std::coroutine_handle<> handle, std::optional<std::chrono::milliseconds> limit);
    // Posts the waiter's wake-up to the event loop.
    void post(std::uint64_t id);
    void wake(std::uint64_t id);

    bool m_arrived = false;
    std::uint64_t m_nextId = 0;
    std::vector<Waiter> m_waiters;
};

class AnswerArrival::Wait {
public:
    Wait(std::shared_ptr<AnswerArrival> arrival, std::optional<std::chrono::milliseconds> limit)
        : m_arrival(std::move(arrival)), m_limit(limit) {}

    bool await_ready() const noexcept { return m_arrival->hasArrived(); }
    void await_suspend(std::coroutine_handle<> handle) { m_arrival->suspend(handle, m_limit); }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<AnswerArrival> m_arrival;
    std::optional<std::chrono::milliseconds> m_limit;
};
