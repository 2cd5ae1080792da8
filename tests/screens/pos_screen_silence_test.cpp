// The sale screen while the back office is silent: "Offline" shows beside the count of queued
// sales, and goes by itself once the back office answers again; the lookup spinner shows only
// for a lookup that waits.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <chrono>
#include <optional>

#include <gtest/gtest.h>

#include "platform/config.h"
#include "platform/preference_keys.h"
#include "platform/url_opener.h"
#include "screens/sale/pos_screen.h"
#include "support/sale_screen.h"
#include "support/scripted_receipt_printer.h"
#include "support/shift_screen_fixture.h"
#include "support/till_session.h"

namespace {

using namespace std::chrono_literals;

const QString kMilkBarcode = QStringLiteral("6150000010005");

class PosScreenSilenceTest : public ShiftScreenFixture {
protected:
    PosScreenSilenceTest() : ShiftScreenFixture(Counter{800ms, 2s, {300ms, 1s}}) {}

    void SetUp() override {
        ShiftScreenFixture::SetUp();
        signInAtTill(m_preferences);
        // Queued sales go to the shift the sandbox opens for the till.
        m_preferences.remove(PreferenceKeys::shiftId);
        m_screen = buildSaleScreen(m_terminal, m_preferences, m_config, m_urlOpener, m_navigator,
                                   *m_notices, m_printer);
        m_pushed.emplace(m_navigator.push(m_screen));
        QApplication::setActiveWindow(&m_host);
        ASSERT_TRUE(waitUntil([&] { return m_screen->state().saleCart().vatEnabled(); }));
    }

    template <typename T = QWidget>
    T* child(const char* name) const {
        return m_screen->findChild<T*>(QString::fromLatin1(name));
    }

    // The badge's texts on display, left to right; empty while the badge is hidden.
    QStringList badge() const {
        QStringList texts;
        if (!child("offlineBadge")->isVisible()) {
            return texts;
        }
        for (const char* name : {"backOfficeOfflineText", "offlineBadgeText"}) {
            auto* label = child<QLabel>(name);
            if (label->isVisible()) {
                texts << label->text();
            }
        }
        return texts;
    }

    void scanMilk() {
        auto* barcode = child<QLineEdit>("barcodeField");
        const std::size_t lines = m_screen->state().saleCart().lines().size();
        QTest::keyClicks(barcode, kMilkBarcode);
        QTest::keyClick(barcode, Qt::Key_Return);
        ASSERT_TRUE(
            waitUntil([&] { return m_screen->state().saleCart().lines().size() == lines + 1; }));
    }

    // Types the milk's code and Enter, without waiting for the answer.
    void typeMilk() {
        auto* barcode = child<QLineEdit>("barcodeField");
        QTest::keyClicks(barcode, kMilkBarcode);
        QTest::keyClick(barcode, Qt::Key_Return);
    }

    qint64 milkQuantity() const {
        const auto& cart = m_screen->state().saleCart().lines();
        return cart.empty() ? 0 : cart.front().quantity;
    }

    UrlOpener m_urlOpener;
    ScriptedReceiptPrinter m_printer;
    PosScreen* m_screen = nullptr;
    std::optional<QCoro::Task<QVariant>> m_pushed;
};

TEST_F(PosScreenSilenceTest, OfflineShowsBesideTheQueueCountAndGoesByItself) {
    ASSERT_TRUE(waitUntil([&] {
        return !rows("SELECT id FROM products_cache WHERE barcode = '6150000010005'").empty();
    }));
    EXPECT_TRUE(badge().isEmpty());
    m_sandbox.injectFault({{"mode", "silent"}});

    // The first scan waits out the budget and sets off a check, which the silence fails.
    scanMilk();
    ASSERT_TRUE(waitUntil([&] { return badge() == QStringList{"Offline"}; }));
    EXPECT_EQ(child("offlineBadge")->accessibleName(), "Offline");

    QTest::mouseClick(child("checkoutButton"), Qt::LeftButton);
    QTest::mouseClick(child("methodChip_card"), Qt::LeftButton);
    QTest::mouseClick(child("completeSaleButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return badge() == QStringList({"Offline", "1 offline"}); }));
    EXPECT_EQ(child("offlineBadge")->accessibleName(), "Offline, 1 offline");

    m_sandbox.control("POST", QStringLiteral("/__control/faults/clear"));
    ASSERT_TRUE(waitUntil([&] { return badge() == QStringList{"1 offline"}; }));
    m_screen->state().session().syncTick();
    ASSERT_TRUE(waitUntil([&] { return badge().isEmpty(); }));
}

// Counts the times a widget was shown.
class ShowCounter : public QObject {
public:
    int shown = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        shown += event->type() == QEvent::Show;
        return false;
    }
};

TEST_F(PosScreenSilenceTest, TheSpinnerShowsOnlyForALookupThatWaits) {
    ASSERT_TRUE(waitUntil([&] {
        return !rows("SELECT id FROM products_cache WHERE barcode = '6150000010005'").empty();
    }));
    QWidget* spinner = child("lookupSpinner");
    QWidget* lookUp = child("barcodeLookupButton");
    ShowCounter spinnerShows;
    spinner->installEventFilter(&spinnerShows);

    // A lookup the back office holds: the spinner stands in for the look-up button meanwhile.
    m_sandbox.injectFault({{"mode", "slow"},
                           {"count", 1},
                           {"path_prefix", "/api/inventory/barcode/"},
                           {"delay_ms", 0},
                           {"hold", true}});
    const std::size_t before = m_sandbox.receivedRequests().size();
    typeMilk();
    ASSERT_TRUE(waitUntil([&] { return m_sandbox.receivedRequests().size() > before; }));
    ASSERT_TRUE(waitUntil([&] { return spinner->isVisible(); }));
    EXPECT_FALSE(lookUp->isVisible());
    m_sandbox.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return milkQuantity() == 1; }));
    EXPECT_FALSE(spinner->isVisible());
    EXPECT_TRUE(lookUp->isVisible());
    EXPECT_EQ(spinnerShows.shown, 1);

    // Once the back office is known to be silent, the cache answers at once: no spinner at all.
    m_sandbox.injectFault({{"mode", "silent"}});
    typeMilk();
    ASSERT_TRUE(waitUntil([&] { return milkQuantity() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return m_backOffice.isUnreachable(); }));
    typeMilk();
    ASSERT_TRUE(waitUntil([&] { return milkQuantity() == 3; }));
    settle();
    EXPECT_EQ(spinnerShows.shown, 2);
    EXPECT_FALSE(spinner->isVisible());
    EXPECT_TRUE(lookUp->isVisible());
}

}  // namespace
