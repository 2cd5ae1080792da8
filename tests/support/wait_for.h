#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <functional>

#include "backoffice/api_service.h"

// Runs the event loop until the condition holds; false when it still does not after the time
// given, which is generous for a loaded machine.
inline bool waitFor(const std::function<bool()>& condition, int milliseconds = 10'000) {
    return QTest::qWaitFor(condition, milliseconds);
}

// Runs what is already posted, deferred deletes included, without waiting for anything new.
inline void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Lets every request to the back office run out, and what their answers woke (posted to the
// event loop, perhaps starting a request of its own) run too: a test's services must not be
// gone while their work still runs.
inline bool waitForExchangesToEnd() {
    return waitFor(
        [] {
            settle();
            return ApiService::pendingExchanges() == 0;
        },
        30'000);
}
