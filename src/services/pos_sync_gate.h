#pragma once

#include <QSet>
#include <QString>
#include <cstdint>
#include <memory>

#include "utils/answer_arrival.h"

// The state of offline sale sync, kept by the one PosService of the process: only one run at a
// time, and the sales the back office accepted whose queue row could not be marked as sent.
class PosSyncGate {
public:
    PosSyncGate();

    bool isRunning() const { return m_running; }
    // Passes are numbered from 1 in the order they start; one runs at a time.
    std::int64_t passesStarted() const { return m_started; }
    std::int64_t passesFinished() const { return m_running ? m_started - 1 : m_started; }
    void begin();
    // Ends the run and wakes every caller waiting for it.
    void finish();
    // Ends once the running pass has ended (at once when none runs). Each pass has an end of
    // its own and a waiter is woken once, from the event loop: two passes ending in one turn
    // of the loop must not resume a waiter twice.
    AnswerArrival::Wait passEnd() const { return m_passEnd->upTo(std::nullopt); }

    bool wasAccepted(const QString& saleId) const { return m_accepted.contains(saleId); }
    void rememberAccepted(const QString& saleId) { m_accepted.insert(saleId); }
    void forgetAccepted(const QString& saleId) { m_accepted.remove(saleId); }

private:
    bool m_running = false;
    std::int64_t m_started = 0;
    std::shared_ptr<AnswerArrival> m_passEnd;
    QSet<QString> m_accepted;
};
