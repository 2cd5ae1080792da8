#pragma once

#include <QCoroTask>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "utils/answer_arrival.h"

// Work started now whose answer is taken later: within a time limit, as long as it takes, or
// not at all. The work runs to its end whether or not anyone still waits for it. Copies share
// the one answer.
template <typename T>
class PendingAnswer {
public:
    explicit PendingAnswer(QCoro::Task<T> work) : m_state(std::make_shared<State>()) {
        watch(m_state, std::move(work));
    }

    bool hasArrived() const { return m_state->arrival->hasArrived(); }

    // True when the answer, or its failure, is in within the limit.
    QCoro::Task<bool> arrivesWithin(std::chrono::milliseconds limit) const {
        return waitUpTo(m_state, limit);
    }

    // The answer, however long it takes; rethrows the work's failure.
    QCoro::Task<T> result() const { return take(m_state); }

private:
    struct State {
        std::shared_ptr<AnswerArrival> arrival = std::make_shared<AnswerArrival>();
        std::optional<T> value;
        std::exception_ptr failure;
    };

    static QCoro::Task<> watch(std::shared_ptr<State> state, QCoro::Task<T> work) {
        try {
            state->value = co_await std::move(work);
        } catch (...) {
            state->failure = std::current_exception();
        }
        state->arrival->arrive();
    }

    static QCoro::Task<bool> waitUpTo(std::shared_ptr<State> state,
                                      std::chrono::milliseconds limit) {
        // Named before the await: GCC 12 mishandles temporaries in a co_await.
        AnswerArrival::Wait wait = state->arrival->upTo(limit);
        co_await wait;
        co_return state->arrival->hasArrived();
    }

    static QCoro::Task<T> take(std::shared_ptr<State> state) {
        AnswerArrival::Wait wait = state->arrival->upTo(std::nullopt);
        co_await wait;
        if (state->failure) {
            std::rethrow_exception(state->failure);
        }
        co_return *state->value;
    }

    std::shared_ptr<State> m_state;
};
