/*
 * Runs DeviceService against simulated serial devices on pseudo-terminals: a scale that can fall
 * silent or be unplugged, and a pole display that records the screens it was sent. Device states
 * change while the event loop runs, so the tests poll with waitFor before they check a state that
 * takes time to arrive. Each test builds its simulator before the service, which therefore goes
 * away first and never outlives the port it has open.
 */
#include "services/device_service.h"

#include <QSignalSpy>
#include <chrono>

#include <gtest/gtest.h>

#include "support/database_wait.h"
#include "support/pty_pole_display.h"
#include "support/pty_scale_simulator.h"
#include "support/wait_for.h"

namespace {

using namespace std::chrono_literals;
using Protocol = ScaleSetting::Protocol;

// Quick polls and retries; silence and stall limits long enough that a loaded machine does not
// look like a dead device.
DeviceTiming quickTiming() {
    DeviceTiming timing;
    timing.scale = {20ms, 1'000ms, 50ms};
    timing.poleDisplay = {1'000ms, 50ms};
    // How long the test pattern holds the display. It is kept short because the pole display test
    // waits for it to run out.
    timing.poleDisplayTest = 200ms;
    return timing;
}

TEST(DeviceService, WithoutDevicesInTheConfigThereAreNone) {
    DeviceService devices(std::nullopt, std::nullopt);
    EXPECT_EQ(devices.scale(), nullptr);
    EXPECT_EQ(devices.poleDisplay(), nullptr);
    for (const DeviceService::Status& status :
         {devices.scaleStatus(), devices.poleDisplayStatus()}) {
        EXPECT_EQ(status.state, DeviceState::NotConfigured);
        EXPECT_TRUE(status.port.isEmpty());
    }
    // With no device to ask, both tests still complete: the scale's gives an empty reading and the
    // display's gives false.
    EXPECT_FALSE(syncWait(devices.testScale()).has_value());
    EXPECT_FALSE(syncWait(devices.testPoleDisplay()));
}

TEST(DeviceService, TheScaleTestGivesTheNextAnswerOrSaysTheScaleIsSilent) {
    PtyScaleSimulator simulator(Protocol::Continuous);
    simulator.place(532);
    DeviceService devices(simulator.setting(), std::nullopt, quickTiming());
    QSignalSpy changes(&devices, &DeviceService::statusChanged);
    ASSERT_TRUE(waitFor([&] { return devices.scaleStatus().state == DeviceState::Connected; }));
    EXPECT_EQ(devices.scaleStatus().port, simulator.portPath());
    // The spy is attached after the constructor has returned, so at least one change must be
    // signalled later than that. The exact count is left open, as it depends on timing.
    EXPECT_GE(changes.count(), 1);
    EXPECT_EQ(syncWait(devices.testScale()), ScaleReading::stable(532));

    simulator.setBehaviour(PtyScaleSimulator::Behaviour::Silent);
    // The port is still there but nothing answers. The test must wait for a new reading and come
    // back empty, not repeat the 532 it got before.
    EXPECT_FALSE(syncWait(devices.testScale()).has_value());
    ASSERT_TRUE(waitFor([&] { return devices.scaleStatus().state == DeviceState::NotResponding; }));

    simulator.unplug();
    // The state is already NotResponding from the silence, so it cannot show that the unplugging
    // was noticed. The problem text can.
    ASSERT_TRUE(waitFor([&] { return !devices.scaleStatus().problem.isEmpty(); }));
    // Answering is switched on before the port returns, so the service can reach Connected by its
    // own retries.
    simulator.setBehaviour(PtyScaleSimulator::Behaviour::Answer);
    simulator.plugIn();
    EXPECT_TRUE(waitFor([&] { return devices.scaleStatus().state == DeviceState::Connected; }));
    EXPECT_TRUE(devices.scaleStatus().problem.isEmpty());
}

TEST(DeviceService, ThePoleDisplayTestShowsItsPatternThenTheSaleAgain) {
    PtyPoleDisplay display;
    DeviceService devices(std::nullopt, display.setting(), quickTiming());
    PoleDisplay* pole = devices.poleDisplay();
    ASSERT_NE(pole, nullptr);
    // Unlike the scale, the display is expected to be connected as soon as the service is built,
    // hence no wait.
    ASSERT_EQ(devices.poleDisplayStatus().state, DeviceState::Connected);
    const QStringList sale = {QStringLiteral("Total     NGN3850.00"), QString()};
    pole->show(sale);
    // The sale has to arrive before the test starts: it is screens()[0], which makes the pattern
    // screens()[1] below.
    ASSERT_TRUE(waitFor([&] { return display.shown().value(0) == sale[0]; }));

    EXPECT_TRUE(syncWait(devices.testPoleDisplay()));
    ASSERT_TRUE(waitFor([&] { return display.screens().size() >= 2; }));
    // Both lines fill 20 columns: the 17-character title is padded with three spaces, and the
    // digits run 1 to 0 twice.
    EXPECT_EQ(display.screens()[1], QStringList({QStringLiteral("Pole display test   "),
                                                 QStringLiteral("12345678901234567890")}));
    // Once the pattern's time is over the display follows the sale again.
    const QStringList next = {QStringLiteral("Total     NGN7700.00"), QString()};
    pole->show(next);
    EXPECT_TRUE(waitFor([&] { return display.shown().value(0) == next[0]; }));

    display.unplug();
    ASSERT_TRUE(
        waitFor([&] { return devices.poleDisplayStatus().state == DeviceState::NotResponding; }));
    EXPECT_FALSE(syncWait(devices.testPoleDisplay()));
    // For 8 columns and 4 lines the digit rows are cut to 8 characters and repeated to fill the
    // lines, while the title keeps its 17 characters here.
    EXPECT_EQ(DeviceService::testLines(8, 4),
              QStringList({QStringLiteral("Pole display test"), QStringLiteral("12345678"),
                           QStringLiteral("12345678"), QStringLiteral("12345678")}));
}

}  // namespace
