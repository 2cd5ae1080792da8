/*
 * Numbers the sync passes and gives each its own end signal, which finish sets off.
 */
#include "services/pos_sync_gate.h"

PosSyncGate::PosSyncGate() : m_passEnd(std::make_shared<AnswerArrival>()) {
    // Already arrived, so a wait before the first pass ends at once.
    m_passEnd->arrive();
}

void PosSyncGate::begin() {
    m_running = true;
    ++m_started;
    m_passEnd = std::make_shared<AnswerArrival>();
}

void PosSyncGate::finish() {
    m_running = false;
    m_passEnd->arrive();
}
