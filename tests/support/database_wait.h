#pragma once

#include <QCoroTask>
#include <QString>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include <gtest/gtest.h>

#include "utils/failure.h"

// Blocks until a task ends and rethrows its failure. QCoro 0.8's waitFor never returns when
// the task throws: its helper coroutine swallows the exception and the loop is never quit.
namespace database_wait_detail {

template <typename T>
struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;
};

template <typename T>
QCoro::Task<Outcome<T>> capture(QCoro::Task<T> task) {
    Outcome<T> outcome;
    try {
        outcome.value = co_await std::move(task);
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

struct VoidOutcome {
    std::exception_ptr error;
};

inline QCoro::Task<VoidOutcome> captureVoid(QCoro::Task<> task) {
    VoidOutcome outcome;
    try {
        co_await std::move(task);
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

}  // namespace database_wait_detail

template <typename T>
T syncWait(QCoro::Task<T> task) {
    if constexpr (std::is_void_v<T>) {
        const auto outcome = QCoro::waitFor(database_wait_detail::captureVoid(std::move(task)));
        if (outcome.error) {
            std::rethrow_exception(outcome.error);
        }
    } else {
        auto outcome = QCoro::waitFor(database_wait_detail::capture(std::move(task)));
        if (outcome.error) {
            std::rethrow_exception(outcome.error);
        }
        return std::move(*outcome.value);
    }
}

// The message of an operation that must fail with a Failure.
template <typename T>
QString failureOf(QCoro::Task<T> task) {
    try {
        syncWait(std::move(task));
        ADD_FAILURE() << "operation succeeded";
    } catch (const Failure& failure) {
        return failure.message();
    }
    return {};
}
