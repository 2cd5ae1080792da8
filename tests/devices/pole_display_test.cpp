#include "devices/pole_display.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "devices/pole_display_text.h"
#include "support/pty_pair.h"
#include "support/wait_for.h"

namespace {

using namespace std::chrono_literals;
using Phase = PoleDisplayView::Phase;

const QByteArray kInitialise(
    "\x1B@\x1Bt\x02\x1F\x01\x1F"
    "C\x00\x0C",
    11);

// Two lines of twenty as the display receives them: home, line 1, cursor to line 2, line 2.
QByteArray shown(const QByteArray& first, const QByteArray& second) {
    return "\x0B" + first + "\x1F$\x01\x02" + second;
}

// A pole display played on a pseudo-terminal, reached through a link as /dev/serial/by-id.
class PoleDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_setting.line.port = m_folder.filePath(QStringLiteral("display"));
        plugIn();
    }

    void plugIn() {
        m_pty = std::make_unique<PtyPair>();
        PtyPair::pointLink(m_setting.line.port, m_pty->slavePath());
    }

    std::unique_ptr<PoleDisplay> startDisplay(PoleDisplay::Timing timing = {2'000ms, 50ms}) {
        auto display = std::make_unique<PoleDisplay>(m_setting, timing);
        display->start();
        return display;
    }

    // Reads what the display was sent until it is exactly the bytes expected, or until it
    // is something else.
    bool waitForReceived(const QByteArray& expected) {
        waitFor([&] {
            m_received += m_pty->readAvailable();
            return !expected.startsWith(m_received) || m_received == expected;
        });
        EXPECT_EQ(m_received.toHex(' '), expected.toHex(' '));
        return m_received == expected;
    }

    void show(PoleDisplay& display, const PoleDisplayView& view) {
        display.show(
            PoleDisplayText::lines(view, display.setting().columns, display.setting().lines));
    }

    QTemporaryDir m_folder;
    PoleDisplaySetting m_setting;
    std::unique_ptr<PtyPair> m_pty;
    QByteArray m_received;
};

TEST_F(PoleDisplayTest, AWholeSaleAsTheDisplayReceivesIt) {
    const auto display = startDisplay();
    ASSERT_EQ(display->state(), DeviceState::Connected);
    QByteArray expected = kInitialise;
    ASSERT_TRUE(waitForReceived(expected));

    PoleDisplayView view;
    view.welcome = QStringLiteral("Welcome to FreshMart");
    view.currency = PoleDisplayText::currencyPrefix(QStringLiteral("₦"), QStringLiteral("NGN"));
    show(*display, view);
    expected += shown("Welcome to FreshMart", "                    ");
    ASSERT_TRUE(waitForReceived(expected));

    view.phase = Phase::Building;
    view.lastItemName = QStringLiteral("Fresh Milk 1L");
    view.lastItemAmount = 3850.0;
    view.total = 3850.0;
    show(*display, view);
    expected += shown("Fresh Mil NGN3850.00", "Total     NGN3850.00");
    ASSERT_TRUE(waitForReceived(expected));

    view.lastItemName = QStringLiteral("Crème fraîche 0.532 kg");
    view.lastItemAmount = 638.4;
    view.total = 4488.4;
    show(*display, view);
    expected += shown("Cr\x8Ame fra\x8C NGN638.40", "Total     NGN4488.40");
    ASSERT_TRUE(waitForReceived(expected));

    view.phase = Phase::Paid;
    view.change = 511.6;
    show(*display, view);
    expected += shown("Total     NGN4488.40", "Change     NGN511.60");
    ASSERT_TRUE(waitForReceived(expected));

    view.phase = Phase::ThankYou;
    show(*display, view);
    expected += shown("     Thank you      ", "Change     NGN511.60");
    ASSERT_TRUE(waitForReceived(expected));

    // The same lines again write nothing.
    show(*display, view);
    view.phase = Phase::Idle;
    show(*display, view);
    expected += shown("Welcome to FreshMart", "                    ");
    EXPECT_TRUE(waitForReceived(expected));
}

TEST_F(PoleDisplayTest, ADisplayBehindGetsOnlyTheNewestLines) {
    const auto display = startDisplay();
    ASSERT_TRUE(waitForReceived(kInitialise));

    // A thousand changes in one turn of the event loop, as a burst of scans: the first goes to
    // the port at once, every later one replaces the one waiting, and the show never waits.
    for (int i = 1; i <= 1000; ++i) {
        display->show({QStringLiteral("Item %1").arg(i), QStringLiteral("Total")});
    }
    EXPECT_TRUE(waitForReceived(kInitialise +
                                shown("Item 1              ", "Total               ") +
                                shown("Item 1000           ", "Total               ")));
}

TEST_F(PoleDisplayTest, AnUnpluggedDisplayComesBackWithTheNewestLines) {
    const auto display = startDisplay();
    ASSERT_TRUE(waitForReceived(kInitialise));

    m_pty->hangUp();
    ASSERT_TRUE(waitFor([&] { return display->state() == DeviceState::NotResponding; }));
    EXPECT_FALSE(display->problem().isEmpty());
    // Lines shown while it is gone are kept, the newest only, for when it comes back.
    display->show({QStringLiteral("Gone 1")});
    display->show({QStringLiteral("Gone 2")});

    plugIn();
    m_received.clear();
    ASSERT_TRUE(waitFor([&] { return display->state() == DeviceState::Connected; }));
    EXPECT_TRUE(waitForReceived(kInitialise + shown("Gone 2              ", QByteArray(20, ' '))));
    EXPECT_TRUE(display->problem().isEmpty());
}

TEST_F(PoleDisplayTest, ADisplayThatTakesNothingIsNotRespondingAndIsReopened) {
    // Nobody reads the master: the line fills up and the port stops taking bytes. A big
    // display fills it sooner.
    m_setting.columns = 40;
    m_setting.lines = 4;
    const auto display = startDisplay({300ms, 50ms});
    int shownCount = 0;
    ASSERT_TRUE(waitFor(
        [&] {
            const QString line = QStringLiteral("Line %1").arg(++shownCount);
            display->show({line, line, line, line});
            return display->state() == DeviceState::NotResponding;
        },
        60'000));
    EXPECT_TRUE(display->problem().contains(QStringLiteral("takes nothing")));

    // What was stuck is thrown away; once it takes bytes again it shows the newest lines.
    ASSERT_TRUE(waitFor([&] {
        m_pty->readAvailable();
        return display->state() == DeviceState::Connected;
    }));
    display->show({QStringLiteral("After")});
    EXPECT_TRUE(waitFor([&] {
        m_received += m_pty->readAvailable();
        return m_received.endsWith(
            "\x0B"
            "After" +
            QByteArray(35, ' ') + "\x1F$\x01\x02" + QByteArray(40, ' ') + "\x1F$\x01\x03" +
            QByteArray(40, ' ') + "\x1F$\x01\x04" + QByteArray(40, ' '));
    }));
}

}  // namespace
