#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <functional>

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
