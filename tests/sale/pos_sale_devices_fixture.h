#pragma once

#include "sale/pos_sale_state_fixture.h"
#include "sale/sale_weighing.h"
#include "support/counter_devices_on_pty.h"

// The sale state at a counter whose config names a scale and a pole display on
// pseudo-terminals, both opened by the terminal's own builder.
class PosSaleDevicesFixture : protected CounterDevicesOnPty, public PosSaleStateFixture {
protected:
    PosSaleDevicesFixture()
        : PosSaleStateFixture(withDevices(patientCounter(), m_scaleSimulator, m_poleDisplay)) {}

    SaleWeighing& weighing() { return *m_state->weighing(); }

    // Puts the weight on the scale and waits until the panel sees it.
    void place(int grams, PtyScaleSimulator::Platter platter = PtyScaleSimulator::Platter::Weight) {
        m_scaleSimulator.place(grams, platter);
        const bool stable = platter == PtyScaleSimulator::Platter::Weight;
        ASSERT_TRUE(waitUntil([&] {
            const std::optional<ScaleReading>& reading = weighing().session().reading();
            return reading && reading->grams == grams &&
                   (reading->status == ScaleReading::Status::Stable) == stable;
        }));
    }
};
