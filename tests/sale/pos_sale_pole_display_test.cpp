#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "sale/pos_sale_devices_fixture.h"

namespace {

using Screen = QStringList;

// The pole display fed by the sale state through the cart store, as the terminal wires it,
// read back screen by screen from the bytes its pseudo-terminal received.
class PosSalePoleDisplayTest : public PosSaleDevicesFixture {
protected:
    void SetUp() override {
        PosSaleDevicesFixture::SetUp();
        // The thank-you page ends when the test says so.
        m_cartStore.setThankYouTimer([this](std::chrono::milliseconds, std::function<void()> end) {
            m_thankYouEnds.push_back(std::move(end));
        });
    }

    // Waits until the display shows the screen.
    bool showsNext(const Screen& expected) {
        const bool shown = waitUntil([&] { return m_poleDisplay.shown() == expected; });
        EXPECT_EQ(m_poleDisplay.shown(), expected);
        return shown;
    }

    std::vector<std::function<void()>> m_thankYouEnds;
};

const Screen kWelcome = {"      Welcome       ", "                    "};

TEST_F(PosSalePoleDisplayTest, TheDisplayFollowsAWholeSale) {
    PosSaleState& state = loadedState();
    ASSERT_TRUE(showsNext(kWelcome));

    // Building: the last item with its amount, the total with VAT at 7.5 %.
    scan(kMilkBarcode);
    ASSERT_TRUE(showsNext({"Full Crea NGN3850.00", "Total     NGN4138.75"}));
    scan(kBigMilkBarcode);
    ASSERT_TRUE(showsNext({"Full Crea NGN7900.00", "Total    NGN12631.25"}));
    // A line scanned again is the last item, with its count and its whole amount.
    scan(kMilkBarcode);
    ASSERT_TRUE(showsNext({"2 x Full  NGN7700.00", "Total    NGN16770.00"}));
    // One less of the first line: it is the one that changed.
    state._decrementQty(0);
    ASSERT_TRUE(showsNext({"Full Crea NGN3850.00", "Total    NGN12631.25"}));

    // Paid in cash: "Thank you" and the change for the thank-you page's time, then the total
    // and the change while the paid sale stays on show.
    state.setPaymentMethod(QStringLiteral("cash"));
    state.setAmountPaidText(QStringLiteral("20000"));
    syncWait(state._processPayment());
    ASSERT_EQ(m_receipts.size(), 1U);
    ASSERT_TRUE(showsNext({"     Thank you      ", "Change    NGN7368.75"}));
    ASSERT_EQ(m_thankYouEnds.size(), 1U);
    m_thankYouEnds[0]();
    ASSERT_TRUE(showsNext({"Total    NGN12631.25", "Change    NGN7368.75"}));

    // "New Sale": idle again.
    state._clearCart();
    ASSERT_TRUE(showsNext(kWelcome));

    const std::vector<Screen> seen = m_poleDisplay.screens();
    const std::vector<Screen> expected = {
        kWelcome,
        {"Full Crea NGN3850.00", "Total     NGN4138.75"},
        {"Full Crea NGN7900.00", "Total    NGN12631.25"},
        {"2 x Full  NGN7700.00", "Total    NGN16770.00"},
        {"Full Crea NGN3850.00", "Total    NGN12631.25"},
        {"     Thank you      ", "Change    NGN7368.75"},
        {"Total    NGN12631.25", "Change    NGN7368.75"},
        kWelcome,
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(m_poleDisplay.initialisations(), 1);
}

TEST_F(PosSalePoleDisplayTest, AnUnpluggedDisplayNeverHoldsTheSaleAndCatchesUpWhenBack) {
    PosSaleState& state = loadedState();
    ASSERT_TRUE(showsNext(kWelcome));
    m_poleDisplay.unplug();
    ASSERT_TRUE(waitUntil([&] {
        return m_terminal.devices().poleDisplayStatus().state == DeviceState::NotResponding;
    }));

    // The line is in the cart as soon as the scan has been looked up.
    scan(kMilkBarcode);
    ASSERT_EQ(state.saleCart().lines().size(), 1U);
    scan(kBigMilkBarcode);
    ASSERT_EQ(state.saleCart().lines().size(), 2U);

    // Plugged in again, it is initialised and shown the sale as it is now.
    m_poleDisplay.plugIn();
    ASSERT_TRUE(showsNext({"Full Crea NGN7900.00", "Total    NGN12631.25"}));
    EXPECT_EQ(m_poleDisplay.initialisations(), 2);
    EXPECT_EQ(m_terminal.devices().poleDisplayStatus().state, DeviceState::Connected);
}

}  // namespace
