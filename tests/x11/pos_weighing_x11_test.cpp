/*
 * Takes the terminal through weighing a loose item and through its device settings, with a
 * simulated scale and pole display behind it, and checks what is drawn in the window. The fixture
 * writes the simulators' settings into the config; open() then signs in, reaches the sale screen
 * and fills m_screen, which state() and weighTomatoes() depend on. A test changes a simulator,
 * waits until the matching label or badge reacts, and then compares texts and saves a picture.
 */
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include <gtest/gtest.h>

#include "cashier_window_fixture.h"
#include "sale/sale_weighing.h"
#include "screens/sale/pos_screen.h"
#include "support/counter_devices_on_pty.h"
#include "support/database_wait.h"
#include "support/till_session.h"

namespace {

using DrawnText::saveShot;
using Platter = PtyScaleSimulator::Platter;

const QString kTomatoes = QStringLiteral("2200001000001");

// The terminal on the display, built by the composition root with a checkout scale and a pole
// display on pseudo-terminals in its config, on the sale screen with a bag of tomatoes on the
// scale: the weighing panel as a cashier sees it in each of its states.
class PosWeighingDrawnTest : public CashierWindowFixture {
protected:
    // Members are constructed before this body runs, so the simulators already have settings to
    // give. GoogleTest calls SetUp after the constructor, so the config is complete by then.
    PosWeighingDrawnTest() {
        m_config.scale = m_devices.m_scaleSimulator.setting();
        m_config.poleDisplay = m_devices.m_poleDisplay.setting();
    }

    // The ASSERT macros need a function returning void, so the screen is handed on through
    // m_screen instead of a return value.
    void open() {
        signInAtTill(m_preferences);
        ASSERT_TRUE(navigator().replaceWith(Routes::pos));
        ASSERT_NE(waitFor("barcodeField"), nullptr);
        m_screen = qobject_cast<PosScreen*>(page());
        ASSERT_NE(m_screen, nullptr);
        // The VAT flag may not be set as soon as the page exists, so it is polled rather than
        // asserted at once.
        ASSERT_TRUE(waitUntil([&] { return state().saleCart().vatEnabled(); }));
        ASSERT_NE(state().weighing(), nullptr);
    }

    // Usable after open(); until then m_screen is null.
    PosSaleState& state() const { return m_screen->state(); }

    // The bag is placed before the scan so that a weight is there when the panel asks for one. The
    // panel's visibility is polled after the scan has finished.
    void weighTomatoes(int grams, Platter platter) {
        m_devices.m_scaleSimulator.place(grams, platter);
        state().setBarcodeText(kTomatoes);
        syncWait(state()._onScan());
        ASSERT_TRUE(waitUntil([&] { return find("weighingPanel")->isVisible(); }));
    }

    // Every text of the panel whole where the cashier sees it, and its buttons named.
    void expectPanelShows(const QStringList& texts) {
        QWidget* panel = find("weighingPanel");
        for (const QString& text : texts) {
            // EXPECT rather than ASSERT lets one run report several missing texts, with the text
            // itself in the message.
            EXPECT_TRUE(drawnIn(panel, text)) << text.toStdString();
        }
        // The search goes through nested children too, so a button added deeper in the panel also
        // needs an accessible name.
        for (const QPushButton* button : panel->findChildren<QPushButton*>()) {
            EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
        }
    }

    CounterDevicesOnPty m_devices;
    // Borrowed from the current page, not owned by the fixture.
    PosScreen* m_screen = nullptr;
};

TEST_F(PosWeighingDrawnTest, StableMovingAndNotResponding) {
    open();
    EXPECT_TRUE(drawn(find("weighButton"), "Weigh"));
    // The bag weighed net, in a bowl the scale was tared with.
    m_devices.m_scaleSimulator.setTare(120);
    // The 532 g is already net: the panel is expected to show 0.532 kg beside the tare of 0.120
    // kg, not the difference of the two.
    weighTomatoes(532, Platter::Weight);
    ASSERT_TRUE(waitUntil([&] { return find<QLabel>("weighingVerdict")->text() == "Stable"; }));
    // The amount is the net weight times the price: 0.532 kg × ₦1200.00 = ₦638.40.
    expectPanelShows({"Loose Tomatoes", "₦1200.00 / kg", "0.532 kg", "Stable", "Tare 0.120 kg",
                      "₦638.40", "Add to Cart", "Cancel"});
    EXPECT_TRUE(find("takeWeightButton")->isEnabled());
    saveShot(m_window.get(), "weighing-stable");

    m_devices.m_scaleSimulator.setTare(std::nullopt);
    // The item stays on the panel without a new scan; just the reading changes. 1.184 kg ×
    // ₦1200.00 = ₦1420.80.
    m_devices.m_scaleSimulator.place(1184, Platter::Moving);
    ASSERT_TRUE(waitUntil([&] { return find<QLabel>("weighingVerdict")->text() == "Moving"; }));
    expectPanelShows({"1.184 kg", "Moving", "₦1420.80"});
    // A moving weight still shows its amount, but it must not be taken into the cart.
    EXPECT_FALSE(find("takeWeightButton")->isEnabled());
    saveShot(m_window.get(), "weighing-moving");

    m_devices.m_scaleSimulator.unplug();
    ASSERT_TRUE(waitUntil([&] { return find("scaleBadge")->isVisible(); }));
    // The item name stays while a dash replaces the figure, so the last weight cannot pass for a
    // current one.
    expectPanelShows({"Loose Tomatoes", "— kg", "Scale not responding"});
    EXPECT_TRUE(drawnIn(find("scaleBadge"), "Scale not responding"));
    EXPECT_FALSE(find("takeWeightButton")->isEnabled());
    saveShot(m_window.get(), "weighing-not-responding");
}

TEST_F(PosWeighingDrawnTest, SettingsShowsEachDeviceWithItsTest) {
    open();
    m_screen->findChild<QAction*>("menu_settings")->trigger();
    QWidget* section = waitFor("devicesSection");
    ASSERT_NE(section, nullptr);
    // Brings the section into the scroll area's visible part, with a vertical margin of 24 pixels,
    // before its drawing is checked.
    find<QScrollArea>("settingsScroll")->ensureWidgetVisible(section, 0, 24);
    ASSERT_TRUE(waitUntil([&] { return find<QLabel>("scaleState")->text() == "Connected"; }));
    EXPECT_TRUE(drawnIn(section, "Devices at the Counter"));
    EXPECT_TRUE(drawnIn(section, "Checkout scale"));
    EXPECT_TRUE(drawnIn(section, "Pole display"));
    EXPECT_TRUE(drawn(find("scaleState"), "Connected"));
    EXPECT_TRUE(drawn(find("poleDisplayState"), "Connected"));
    EXPECT_TRUE(drawn(find("scaleTestButton"), "Test"));
    saveShot(m_window.get(), "settings-devices");

    m_devices.m_poleDisplay.unplug();
    ASSERT_TRUE(
        waitUntil([&] { return find<QLabel>("poleDisplayState")->text() == "Not responding"; }));
    EXPECT_TRUE(drawn(find("poleDisplayState"), "Not responding"));
    // Why, under the port, whole.
    const auto* problem = find<QLabel>("poleDisplayProblem");
    // The wording of the reason is left open, so the label is compared with its own text. That
    // would prove nothing for an empty label, hence this check first.
    ASSERT_FALSE(problem->text().isEmpty());
    EXPECT_TRUE(drawn(problem, problem->text()));
    EXPECT_TRUE(drawn(find("poleDisplayTitle"), "Pole display"));
    saveShot(m_window.get(), "settings-devices-display-gone");
}

}  // namespace
