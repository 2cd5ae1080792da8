#pragma once

#include <QCoroSignal>
#include <QCoroTask>
#include <QObject>

// Something a test holds and then lets go: a printer that answers, a timer that ends. A
// coroutine waits on it; the test releases it when the order of events needs it.
class ReleaseGate : public QObject {
    Q_OBJECT

public:
    void release() { emit released(); }

    QCoro::Task<> waitForRelease() { co_await qCoro(this, &ReleaseGate::released); }

signals:
    void released();
};
