#include "services/pos_sync_gate.h"

PosSyncGate& PosSyncGate::instance() {
    static PosSyncGate gate;
    return gate;
}

void PosSyncGate::finish() {
    m_running = false;
    emit runFinished();
}
