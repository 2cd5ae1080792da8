/*
 * Runs the sale screen's weighing panel from scan to cart line, with a simulated scale on a
 * pseudo-terminal supplying the weight. SetUp signs in, pushes the screen and waits for the cart's
 * VAT setting; a test then places a weight, scans or presses keys, and reads labels and cart.
 * Readings arrive in their own time, so a check that depends on the scale first waits for the
 * label or state it changes. The last fixture runs the same setup with no scale configured.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/url_opener.h"
#include "sale/sale_weighing.h"
#include "screens/sale/pos_screen.h"
#include "support/counter_devices_on_pty.h"
#include "support/sale_screen.h"
#include "support/scripted_receipt_printer.h"
#include "support/shift_screen_fixture.h"
#include "support/till_session.h"

namespace {

// Scanning this code names Loose Tomatoes in the panel, priced by the kilo, instead of putting a
// line straight into the cart.
const QString kTomatoes = QStringLiteral("2200001000001");

// The sale screen as the terminal builds it, with or without a checkout scale on a
// pseudo-terminal, driven by its keys and buttons.
class PosWeighingScreenTest : protected CounterDevicesOnPty, public ShiftScreenFixture {
protected:
    // Bases are built in the order they are listed, so CounterDevicesOnPty is complete before this
    // configuration is put together for ShiftScreenFixture. Swapping the two bases would break
    // that.
    explicit PosWeighingScreenTest(bool withScale = true)
        : ShiftScreenFixture(withScale
                                 ? withDevices(patientCounter(), m_scaleSimulator, m_poleDisplay)
                                 : patientCounter()) {}

    void SetUp() override {
        ShiftScreenFixture::SetUp();
        signInAtTill(m_preferences);
        m_screen = buildSaleScreen(m_terminal, m_preferences, m_config, m_urlOpener, m_navigator,
                                   *m_notices, m_printer);
        // The task is kept in the fixture, not awaited, so SetUp goes on while the screen is up.
        m_pushed.emplace(m_navigator.push(m_screen));
        // Without an active window there is no focus widget, and press() would have no target for
        // its key.
        QApplication::setActiveWindow(&m_host);
        // The cart's VAT setting turns on some time after the push. A failed wait here is fatal,
        // so the test body does not run on a half-loaded screen.
        ASSERT_TRUE(waitUntil([&] { return m_screen->state().saleCart().vatEnabled(); }));
    }

    // Gives null when the screen has no such child; the test without a scale relies on that.
    // text() reads through the result, so its label must exist.
    template <typename T = QWidget>
    T* child(const char* name) const {
        return m_screen->findChild<T*>(QString::fromLatin1(name));
    }

    QString text(const char* name) const { return child<QLabel>(name)->text(); }

    // One key, as the keyboard sends it to whatever has the focus in the active window.
    static void press(Qt::Key key) {
        // Looked up at each press, so a key follows the focus wherever the one before it left it.
        // The window itself takes the key when no widget has the focus.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget()
                                                      : QApplication::activeWindow();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key);
    }

    // Types straight into the barcode field, wherever the focus is, and ends with Return as a
    // scanner does. press() instead depends on the focus.
    void scan(const QString& code) {
        auto* barcode = child<QLineEdit>("barcodeField");
        QTest::keyClicks(barcode, code);
        QTest::keyClick(barcode, Qt::Key_Return);
    }

    bool showsWeight(const QString& weight) {
        return waitUntil([&] { return text("weighingWeight") == weight; });
    }

    UrlOpener m_urlOpener;
    ScriptedReceiptPrinter m_printer{[](BusinessInfo, Sale) -> QCoro::Task<> { co_return; }};
    PosScreen* m_screen = nullptr;
    std::optional<QCoro::Task<QVariant>> m_pushed;
};

// Follows one bag through the panel: refused while moving, taken once stable, then refused again
// because it was not lifted off.
TEST_F(PosWeighingScreenTest, ThePanelShowsTheLiveWeightAndAddsTheLineOnlyWhenStable) {
    auto* panel = child("weighingPanel");
    EXPECT_FALSE(panel->isVisible());
    // The simulator counts in grams: 532 is shown as 0.532 kg.
    m_scaleSimulator.place(532, PtyScaleSimulator::Platter::Moving);
    scan(kTomatoes);
    ASSERT_TRUE(waitUntil([&] { return panel->isVisible(); }));
    EXPECT_EQ(text("weighingProduct"), "Loose Tomatoes");
    EXPECT_EQ(text("weighingPricePerKilo"), "₦1200.00 / kg");
    ASSERT_TRUE(showsWeight("0.532 kg"));
    EXPECT_EQ(text("weighingVerdict"), "Moving");
    auto* take = child<QPushButton>("takeWeightButton");
    EXPECT_FALSE(take->isEnabled());
    EXPECT_EQ(take->accessibleName(), "Add to Cart");
    // The scanner's field keeps the focus: Enter there is the take, refused while moving.
    EXPECT_EQ(QApplication::focusWidget(), child("barcodeField"));
    press(Qt::Key_Return);
    EXPECT_TRUE(m_screen->state().saleCart().lines().empty());

    // The same 532 without Platter::Moving, so the change of verdict comes from the platter
    // settling and not from a new weight.
    m_scaleSimulator.place(532);
    ASSERT_TRUE(waitUntil([&] { return text("weighingVerdict") == "Stable"; }));
    // 0.532 kg at ₦1200.00 per kg is ₦638.40.
    EXPECT_EQ(text("weighingAmount"), "₦638.40");
    EXPECT_TRUE(take->isEnabled());
    press(Qt::Key_Return);
    ASSERT_EQ(m_screen->state().saleCart().lines().size(), 1U);
    // The weight becomes part of the line's product name.
    EXPECT_EQ(m_screen->state().saleCart().lines()[0].product.name, "Loose Tomatoes 0.532 kg");
    EXPECT_FALSE(panel->isVisible());

    // Opened again by the weigh key, with the bag still on the scale: lift it first.
    auto* weigh = child<QPushButton>("weighButton");
    EXPECT_TRUE(weigh->toolTip().contains("F9")) << weigh->toolTip().toStdString();
    press(Qt::Key_F9);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(text("weighingProduct"), "Scan or pick the item to weigh");
    scan(kTomatoes);
    // The panel is already open here, so its visibility says nothing about the scan; the product
    // name replacing the prompt does.
    ASSERT_TRUE(waitUntil([&] { return text("weighingProduct") == "Loose Tomatoes"; }));
    EXPECT_EQ(text("weighingVerdict"), "Lift the item off the scale, then place the next one");
    // The 532 g already sold is still on the platter, so a known product and a steady weight are
    // not enough to enable the button.
    EXPECT_FALSE(take->isEnabled());
    // Escape closes the panel and adds nothing.
    press(Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(m_screen->state().saleCart().lines().size(), 1U);
}

TEST_F(PosWeighingScreenTest, AScaleThatStopsAnsweringIsShownUntilItIsBack) {
    m_scaleSimulator.place(250);
    // The badge is checked only once the scale has connected; before that, a hidden badge would
    // not show that a working scale leaves it hidden.
    ASSERT_TRUE(waitUntil(
        [&] { return m_terminal.devices().scaleStatus().state == DeviceState::Connected; }));
    auto* badge = child("scaleBadge");
    EXPECT_FALSE(badge->isVisible());
    press(Qt::Key_F9);

    // The loss shows in three places: the badge, the open panel and the notice bar. The panel
    // drops its number for a dash, so no old weight stays on display.
    m_scaleSimulator.unplug();
    ASSERT_TRUE(waitUntil([&] { return badge->isVisible(); }));
    EXPECT_EQ(badge->accessibleName(), "Scale not responding");
    EXPECT_EQ(text("weighingVerdict"), "Scale not responding");
    EXPECT_EQ(text("weighingWeight"), "— kg");
    EXPECT_EQ(m_notices->text(), "Scale not responding");

    // Nothing is placed again: the 250 g from the start is read anew, in the panel F9 opened
    // before the loss.
    m_scaleSimulator.plugIn();
    ASSERT_TRUE(waitUntil([&] { return !badge->isVisible(); }));
    EXPECT_TRUE(showsWeight("0.250 kg"));
}

class PosScreenWithoutScaleTest : public PosWeighingScreenTest {
protected:
    PosScreenWithoutScaleTest() : PosWeighingScreenTest(false) {}
};

TEST_F(PosScreenWithoutScaleTest, NoWeighButtonNoBadgeAndTheWeighKeyDoesNothing) {
    // The button and the badge are not built at all without a scale, while the panel exists and
    // stays hidden, which is why it can be asked for its visibility below.
    EXPECT_EQ(child("weighButton"), nullptr);
    EXPECT_EQ(child("scaleBadge"), nullptr);
    press(Qt::Key_F9);
    EXPECT_FALSE(child("weighingPanel")->isVisible());
}

}  // namespace
