/*
 * Parks coroutines until an answer arrives or their own deadline passes. Both events only post a
 * waiter's id to the event loop; the queued call then looks the id up, removes the waiter and
 * resumes it.
 */
#include "utils/answer_arrival.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>

void AnswerArrival::arrive() {
    m_arrived = true;
    for (const Waiter& waiter : m_waiters) {
        post(waiter.id);
    }
}

AnswerArrival::Wait AnswerArrival::upTo(std::optional<std::chrono::milliseconds> limit) {
    return Wait(shared_from_this(), limit);
}

void AnswerArrival::suspend(std::coroutine_handle<> handle,
                            std::optional<std::chrono::milliseconds> limit) {
    // Ids are not reused, so a late wake-up finds no waiter rather than another one.
    Waiter waiter{++m_nextId, handle, nullptr};
    if (limit) {
        waiter.deadline = std::make_unique<QTimer>();
        waiter.deadline->setSingleShot(true);
        // Capturing this is sound because the waiter owns the timer and this object owns the
        // waiter.
        QObject::connect(waiter.deadline.get(), &QTimer::timeout, waiter.deadline.get(),
                         [this, id = waiter.id] { post(id); });
        waiter.deadline->start(*limit);
    }
    m_waiters.push_back(std::move(waiter));
}

void AnswerArrival::post(std::uint64_t id) {
    // Held weakly: an arrival nobody waits for any more is gone, and its wake-ups with it.
    std::weak_ptr<AnswerArrival> self = weak_from_this();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, id] {
            if (const std::shared_ptr<AnswerArrival> arrival = self.lock()) {
                arrival->wake(id);
            }
        },
        Qt::QueuedConnection);
}

void AnswerArrival::wake(std::uint64_t id) {
    const auto found = std::find_if(m_waiters.begin(), m_waiters.end(),
                                    [id](const Waiter& waiter) { return waiter.id == id; });
    // The answer and the deadline may both have posted a wake-up: the first one resumes.
    if (found == m_waiters.end()) {
        return;
    }
    // The handle is copied out first, since erasing destroys the waiter and its timer. Resuming
    // comes last: the coroutine may wait again and change m_waiters.
    const std::coroutine_handle<> handle = found->handle;
    m_waiters.erase(found);
    handle.resume();
}
