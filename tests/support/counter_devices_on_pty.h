#pragma once

#include "support/pty_pole_display.h"
#include "support/pty_scale_simulator.h"

// A checkout scale (streaming "ST,GS,..." lines) and a pole display played on pseudo-terminals.
// Made a base of a fixture ahead of SessionFixture, so that both exist before the terminal that
// opens them: SessionFixture::withDevices(counter, m_scaleSimulator, m_poleDisplay).
struct CounterDevicesOnPty {
    PtyScaleSimulator m_scaleSimulator{ScaleSetting::Protocol::Continuous};
    PtyPoleDisplay m_poleDisplay;
};
