/*
 * Runs SerialScale against a simulated scale and checks its state, reading, problem text and
 * change signals. The parameterised tests run once per protocol: they place a weight, start the
 * scale and wait for the result, as answers arrive over time. A fault of the port shows in
 * problem(), while a scale that is merely silent leaves it empty. The last test stands outside the
 * fixture because its port does not exist at the start.
 */
#include "devices/serial_scale.h"

#include <QFile>
#include <QSignalSpy>
#include <chrono>

#include <gtest/gtest.h>

#include "devices/decoded_readings.h"
#include "support/pty_scale_simulator.h"
#include "support/wait_for.h"

namespace {

using namespace std::chrono_literals;
using Platter = PtyScaleSimulator::Platter;
using Protocol = ScaleSetting::Protocol;
using Status = ScaleReading::Status;

// The scale device over each protocol against a scale played on a pseudo-terminal.
class SerialScaleTest : public ::testing::TestWithParam<Protocol> {
protected:
    // Quick polls and retries so that a test does not wait for them; the silence limit long
    // enough that a loaded machine does not look like a silent scale.
    static constexpr SerialScale::Timing kTiming{20ms, 1'000ms, 50ms};

    // The scale gets its port and protocol from the simulator and is already started when
    // returned. It lives in the test body, so it is destroyed before the fixture's simulator.
    std::unique_ptr<SerialScale> startScale(SerialScale::Timing timing = kTiming) {
        auto scale = std::make_unique<SerialScale>(m_simulator.setting(), timing);
        scale->start();
        return scale;
    }

    // State and reading are checked together, so a matching weight does not count unless the scale
    // is also connected.
    static bool waitForReading(const SerialScale& scale, const ScaleReading& expected) {
        return waitFor(
            [&] { return scale.state() == DeviceState::Connected && scale.reading() == expected; });
    }

    // The reading must be gone as well: a weight left over from before the silence could otherwise
    // be sold.
    static bool waitForSilence(const SerialScale& scale) {
        return waitFor([&] {
            return scale.state() == DeviceState::NotResponding && !scale.reading().has_value();
        });
    }

    // Made anew for each test and protocol, so no platter or behaviour carries over.
    PtyScaleSimulator m_simulator{GetParam()};
};

TEST_P(SerialScaleTest, ReadsWhatLiesOnThePlatter) {
    // The Toledo scale sends no weight while it moves.
    const std::optional<std::int64_t> movingWeight =
        GetParam() == Protocol::Toledo8217 ? std::nullopt : std::optional<std::int64_t>(1180);
    struct Case {
        const char* name;
        int grams;
        Platter platter;
        ScaleReading reading;
    };
    // Each row expects another reading than the row before it. Two equal rows in sequence would
    // let the second pass on the old reading, without a new answer.
    const Case cases[] = {
        {"stable", 1234, Platter::Weight, ScaleReading::stable(1234)},
        {"moving", 1180, Platter::Moving, ScaleReading::moving(movingWeight)},
        {"zero", 0, Platter::Weight, ScaleReading::stable(0)},
        {"over range", 0, Platter::OverRange, weighed(Status::OverRange, std::nullopt)},
    };
    const auto scale = startScale();
    EXPECT_EQ(scale->setting().line.port, m_simulator.portPath());
    for (const Case& c : cases) {
        m_simulator.place(c.grams, c.platter);
        EXPECT_TRUE(waitForReading(*scale, c.reading)) << c.name;
    }
    EXPECT_TRUE(scale->problem().isEmpty());
}

// Two things that look alike must be told apart: a weight merely repeated raises no signal, while
// one lifted and put back passes through zero.
TEST_P(SerialScaleTest, TheSameWeightAgainKeepsTheScaleAliveAndLiftAndPlaceIsSeen) {
    m_simulator.place(1234);
    const auto scale = startScale();
    ASSERT_TRUE(waitForReading(*scale, ScaleReading::stable(1234)));
    // The spies start after the first reading, so the signals of connecting are not counted.
    QSignalSpy states(scale.get(), &SerialScale::stateChanged);
    QSignalSpy readings(scale.get(), &SerialScale::readingChanged);

    // A hundred answers of the same weight take more than the silence limit of one second: a
    // scale that repeats itself is alive, and its reading stays.
    const int answered = m_simulator.answers();
    ASSERT_TRUE(waitFor([&] { return m_simulator.answers() >= answered + 100; }, 30'000));
    EXPECT_EQ(states.count(), 0);
    EXPECT_EQ(readings.count(), 0);
    EXPECT_EQ(scale->reading(), ScaleReading::stable(1234));

    m_simulator.place(0);
    // Waiting for zero is needed here: without it the next wait could be met at once by the 1234 g
    // from before the lift.
    ASSERT_TRUE(waitForReading(*scale, ScaleReading::stable(0)));
    m_simulator.place(1234);
    ASSERT_TRUE(waitForReading(*scale, ScaleReading::stable(1234)));
    EXPECT_EQ(states.count(), 0);
}

// Garbage counts as silence: bytes that keep arriving but decode to no reading must not keep the
// scale alive.
TEST_P(SerialScaleTest, ASilentOrGarbledScaleIsNotRespondingUntilItAnswersAgain) {
    m_simulator.place(1234);
    // A silence limit of 300 ms in place of a second, as this test has to sit through it twice.
    const auto scale = startScale({20ms, 300ms, 50ms});
    ASSERT_TRUE(waitForReading(*scale, ScaleReading::stable(1234)));

    for (const auto behaviour :
         {PtyScaleSimulator::Behaviour::Silent, PtyScaleSimulator::Behaviour::Garbage}) {
        m_simulator.setBehaviour(behaviour);
        EXPECT_TRUE(waitForSilence(*scale)) << static_cast<int>(behaviour);
        // The port itself is fine: nothing to report but the silence.
        EXPECT_TRUE(scale->problem().isEmpty());
        m_simulator.setBehaviour(PtyScaleSimulator::Behaviour::Answer);
        // waitForSilence() saw the reading disappear, so the same 1234 g here can only come from a
        // new answer.
        EXPECT_TRUE(waitForReading(*scale, ScaleReading::stable(1234)))
            << static_cast<int>(behaviour);
    }
}

TEST_P(SerialScaleTest, AnUnpluggedScaleIsTriedAgainUntilItIsBack) {
    m_simulator.place(1234);
    const auto scale = startScale();
    ASSERT_TRUE(waitForReading(*scale, ScaleReading::stable(1234)));

    m_simulator.unplug();
    ASSERT_TRUE(waitForSilence(*scale));
    // The port is closed and its reopening fails while nothing is plugged in.
    ASSERT_TRUE(waitFor([&] { return !scale->problem().isEmpty(); }));

    // Another weight than before the unplugging, so that the old reading cannot satisfy the wait.
    m_simulator.place(875);
    m_simulator.plugIn();
    EXPECT_TRUE(waitForReading(*scale, ScaleReading::stable(875)));
    EXPECT_TRUE(scale->problem().isEmpty());
}

// The last argument names each run after its protocol. Googletest accepts only letters, digits and
// underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(EachProtocol, SerialScaleTest,
                         ::testing::Values(Protocol::Toledo8217, Protocol::CasEnqAck,
                                           Protocol::Continuous),
                         [](const ::testing::TestParamInfo<Protocol>& param) {
                             switch (param.param) {
                                 case Protocol::Toledo8217:
                                     return "Toledo8217";
                                 case Protocol::CasEnqAck:
                                     return "CasEnqAck";
                                 case Protocol::Continuous:
                                     return "Continuous";
                             }
                             // A protocol added to the values without a case above would run as
                             // "Unknown"; a second one would clash with it.
                             return "Unknown";
                         });

TEST(SerialScale, AScaleAbsentAtTheStartIsNotRespondingAndComesWhenPluggedIn) {
    PtyScaleSimulator simulator(Protocol::Toledo8217);
    ScaleSetting setting = simulator.setting();
    // A path beside the simulator's own link, where nothing exists until the test makes a link
    // there.
    setting.line.port += QStringLiteral("-not-yet");
    SerialScale scale(setting, {20ms, 300ms, 50ms});
    // Connecting is the state before start(); the first failed opening then turns it into
    // NotResponding.
    EXPECT_EQ(scale.state(), DeviceState::Connecting);
    scale.start();
    ASSERT_TRUE(waitFor([&] { return scale.state() == DeviceState::NotResponding; }));
    EXPECT_FALSE(scale.reading().has_value());
    EXPECT_TRUE(scale.problem().contains(QStringLiteral("No such file")))
        << scale.problem().toStdString();

    simulator.place(500);
    // Plugs the scale in: the awaited path now leads to the same terminal as the simulator's link.
    // The 500 g are placed first, so they are there when the port opens.
    PtyPair::pointLink(setting.line.port, QFile::symLinkTarget(simulator.portPath()));
    EXPECT_TRUE(waitFor([&] { return scale.reading() == ScaleReading::stable(500); }));
    EXPECT_EQ(scale.state(), DeviceState::Connected);
}

}  // namespace
