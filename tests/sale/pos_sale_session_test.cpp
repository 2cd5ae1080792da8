/*
 * Exercises a sale state's session against a sandbox back office: what opening loads, how the
 * shift clock and the sync clock behave, what logout erases and what a catalogue refresh reports.
 * A test sets the stored preferences first, then builds the state with makeState() or
 * loadedState(), so that loading sees them. Each such call replaces the fixture's previous state,
 * so a reference from an earlier call must not be used afterwards. Results are read from signals,
 * preferences, recorded notices and routes, and the sandbox's request log. The clocks are fired by
 * hand, so no test waits out a real interval.
 */
#include <QSignalSpy>
#include <QTest>
#include <vector>

#include <gtest/gtest.h>

#include "sale/pos_sale_state_fixture.h"
#include "support/mock_clock.h"

namespace {

class PosSaleSessionTest : public PosSaleStateFixture {
protected:
    // The date stays fixed and only the time of day varies, in local time, because the shift hours
    // are given as wall-clock times such as 18:30.
    static void setClock(QTime time) {
        MockClock::install(QDateTime(QDate(2024, 5, 1), time, Qt::LocalTime));
    }

    // The catalogue refresh's progress notices, in order.
    std::vector<QString> progressNotices() const {
        std::vector<QString> found;
        for (const auto& [text, isError] : m_notices) {
            // The blank after the dots matters: it shuts out the opening notice "Refreshing
            // product catalog...", which carries no percentage, while "Refreshing product
            // catalog... 100 %" passes.
            if (text.startsWith(QStringLiteral("Refreshing product catalog... ")) &&
                text.endsWith(QStringLiteral(" %")) && !isError) {
                found.push_back(text);
            }
        }
        return found;
    }

    // The count runs from the last clearReceivedRequests(), so a test that wants only the requests
    // of one step clears the log just before it.
    int requestsTo(const std::string& path) {
        int count = 0;
        for (const JsonMap& request : m_sandbox.receivedRequests()) {
            count += request.at("path") == path ? 1 : 0;
        }
        return count;
    }

    // A cash sale of one milk powder queued while the back office was in trouble. The shift
    // is left out: the back office would refuse a shift it has never seen.
    void queueOneSale(PosSaleState& state) {
        // The caller must have removed the shift id before loading the state; nothing here does
        // it. The fault covers a single request, so the payment's post uses it up and a later sync
        // gets through. 5000 covers the price of 3850 even with 7.5 % VAT on top, which makes
        // 4138.75.
        scan(kMilkBarcode);
        failNext("/api/sales/checkout");
        state.setAmountPaidText(QStringLiteral("5000"));
        syncWait(state._processPayment());
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_EQ(state.session().unsyncedCount(), 1);
    }
};

TEST_F(PosSaleSessionTest, OpeningLoadsTheSessionAndStartsBothClocksWithoutRunningThem) {
    PosSaleState& state = makeState();
    // The spy is attached before open(), or the focus request made during opening would be missed.
    QSignalSpy focus(&state, &PosSaleState::barcodeFocusRequested);
    state.open();
    EXPECT_EQ(focus.count(), 1);
    EXPECT_TRUE(state.session().syncTimer().isActive());
    EXPECT_FALSE(state.session().syncTimer().isSingleShot());
    EXPECT_EQ(state.session().syncTimer().interval(), 30'000);
    EXPECT_TRUE(state.session().shiftTimer().isActive());
    EXPECT_EQ(state.session().shiftTimer().interval(), 60'000);

    // VAT is switched on by an answer from the back office, so the test waits for it before
    // reading what the load filled in.
    ASSERT_TRUE(waitUntil([&] { return state.saleCart().vatEnabled(); }));
    EXPECT_DOUBLE_EQ(state.saleCart().vatRate(), 7.5);
    EXPECT_EQ(state.session().business()->id, "biz_freshmart");
    EXPECT_EQ(state.session().staff()->fullName, "Chidi Eze");
    EXPECT_EQ(state.session().shift().shiftId, "shift_open_1");
    EXPECT_EQ(state.session().shift().tillId, "till_1");
    EXPECT_DOUBLE_EQ(state.session().shift().openingFloat, 5000.0);
    EXPECT_EQ(m_cartStore.view().businessName, "FreshMart Supermarket");
    EXPECT_EQ(m_cartStore.view().staffName, "Chidi Eze");
    EXPECT_EQ(m_cartStore.view().currencySymbol, "\u20A6");
    // The caches refresh in the background.
    EXPECT_TRUE(waitUntil([&] { return requestsTo("/api/vouchers") > 0; }));
    // A sync asks for the staff, so no such request shows that opening armed the sync timer
    // without running a sync.
    EXPECT_EQ(requestsTo("/api/staff"), 0);
}

TEST_F(PosSaleSessionTest, AMissingFloatIsZeroAndAFailedVatCallSellsWithoutVat) {
    m_preferences.remove(PreferenceKeys::shiftFloat);
    // Two faults, one for the read that loading starts and one for the read awaited below. With
    // one, the second read would succeed and switch VAT on.
    m_sandbox.injectFault(
        {{"mode", "status"}, {"count", 2}, {"path_prefix", "/api/business/vat"}, {"status", 503}});
    PosSaleState& state = makeState();
    syncWait(state._loadData());
    // The opening read runs on its own: on a loaded machine it may reach the back office only
    // after the second one.
    ASSERT_TRUE(waitUntil([&] { return requestsTo("/api/business/vat") == 1; }));
    // A second read of the settings, awaited here, fails as the opening one did.
    syncWait(state.session().fetchVatSettings(kBusiness));
    EXPECT_EQ(requestsTo("/api/business/vat"), 2);
    EXPECT_DOUBLE_EQ(state.session().shift().openingFloat, 0.0);
    EXPECT_FALSE(state.saleCart().vatEnabled());
    // At the usual 7.5 % this item would come to 1075, so a total of 1000 shows that no VAT was
    // added.
    state._addToCart(product("p1", 1000));
    EXPECT_DOUBLE_EQ(state._vatAmount(), 0.0);
    EXPECT_DOUBLE_EQ(state._total(), 1000.0);
}

TEST_F(PosSaleSessionTest, TheShiftClockWarnsOncePerVisitAndEndsTheShift) {
    signIn(R"(,"shift_enabled":true,"shift_start_time":"09:00","shift_end_time":"18:30")");
    setClock(QTime(18, 0));
    PosSaleState& state = loadedState(false);
    QSignalSpy warnings(&state, &PosSaleState::shiftWarningDue);
    QSignalSpy over(&state, &PosSaleState::shiftOver);
    state.open();

    // At 18:00 there are 30 minutes left, too many for a warning. At 18:14:30 there are 15.5, and
    // the warning carries 15, the whole minutes. At 18:20 the shift is nearer its end, but this
    // state has already warned, so the count stays at 1.
    state._checkShiftEnd();
    EXPECT_EQ(warnings.count(), 0);
    setClock(QTime(18, 14, 30));
    state._checkShiftEnd();
    setClock(QTime(18, 20));
    state._checkShiftEnd();
    ASSERT_EQ(warnings.count(), 1);
    EXPECT_EQ(warnings[0][0].toLongLong(), 15);
    EXPECT_EQ(over.count(), 0);

    setClock(QTime(18, 29, 30));
    // QTimer::timeout is a private signal, so it is emitted by name through the meta-object. With
    // 30 seconds left no whole minute remains, which already ends the shift and stops its timer.
    QMetaObject::invokeMethod(&state.session().shiftTimer(), "timeout");
    EXPECT_EQ(over.count(), 1);
    EXPECT_FALSE(state.session().shiftTimer().isActive());

    // A new visit may warn again.
    setClock(QTime(18, 20));
    // This destroys the first state. The new one warns at 18:20 although the old one had warned
    // before, so the memory of a warning lives no longer than its state.
    PosSaleState& next = loadedState(false);
    QSignalSpy nextWarnings(&next, &PosSaleState::shiftWarningDue);
    next._checkShiftEnd();
    EXPECT_EQ(nextWarnings.count(), 1);
}

TEST_F(PosSaleSessionTest, LogoutForgetsTheShiftAndTheSessionAndGoesToLogin) {
    PosSaleState& state = loadedState(false);
    // Opening starts the sync timer; without it the check below that logout stopped the timer
    // would prove nothing.
    state.open();
    syncWait(state._logout());
    for (const char* key :
         {PreferenceKeys::shiftId, PreferenceKeys::shiftOpenedAt, PreferenceKeys::shiftFloat,
          PreferenceKeys::tillId, PreferenceKeys::tillName, PreferenceKeys::tillNumber,
          PreferenceKeys::business, PreferenceKeys::staff}) {
        EXPECT_FALSE(m_preferences.containsKey(key)) << key;
    }
    EXPECT_EQ(m_routes, std::vector<QString>{"/login"});
    EXPECT_FALSE(state.session().syncTimer().isActive());

    state._switchTill();
    EXPECT_EQ(m_routes.back(), "/till");
}

TEST_F(PosSaleSessionTest, ASyncTickSendsTheQueueAndADeactivatedCashierIsLoggedOut) {
    m_preferences.remove(PreferenceKeys::shiftId);
    PosSaleState& state = loadedState();
    queueOneSale(state);
    // Drops the failed post from the log, so that the one checkout counted below is the sync's
    // own.
    m_sandbox.clearReceivedRequests();
    syncWait(state._trySync());
    EXPECT_EQ(state.session().unsyncedCount(), 0);
    EXPECT_EQ(requestsTo("/api/sales/checkout"), 1);
    EXPECT_TRUE(m_routes.empty());

    // Signing in again restores the shift id removed at the top, so its absence at the end is the
    // work of the logout.
    signIn();
    m_preferences.setString(PreferenceKeys::staff,
                            R"({"id":"staff_ngozi","full_name":"Ngozi Okafor","role":"cashier"})");
    PosSaleState& deactivated = loadedState(false);
    syncWait(deactivated._trySync());
    EXPECT_EQ(m_routes, std::vector<QString>{"/login"});
    EXPECT_FALSE(m_preferences.containsKey(PreferenceKeys::shiftId));
}

TEST_F(PosSaleSessionTest, ASyncTickWithoutABusinessDoesNothing) {
    m_preferences.remove(PreferenceKeys::business);
    PosSaleState& state = loadedState(false);
    // Requests made while loading are dropped, so whatever is left in the log was sent by the
    // tick.
    m_sandbox.clearReceivedRequests();
    syncWait(state._trySync());
    EXPECT_TRUE(m_sandbox.receivedRequests().empty());
    EXPECT_TRUE(m_routes.empty());
}

// A tick that finds the previous synchronisation still running skips its turn.
TEST_F(PosSaleSessionTest, ATickDuringASyncSkipsItsTurn) {
    m_preferences.remove(PreferenceKeys::shiftId);
    PosSaleState& state = loadedState();
    queueOneSale(state);
    m_sandbox.clearReceivedRequests();
    holdNext("/api/sales/checkout");
    // The tick is not awaited, since it cannot finish while its post is held. Waiting for the post
    // to arrive makes sure the sync is under way before the timer fires.
    state.session().syncTick();
    ASSERT_TRUE(waitUntil([&] { return requestsTo("/api/sales/checkout") == 1; }));
    // The timer's turn comes while the post is held: it is skipped, nothing more is sent.
    QMetaObject::invokeMethod(&state.session().syncTimer(), "timeout");
    EXPECT_EQ(requestsTo("/api/staff"), 0);
    m_sandbox.releaseHeld();
    // The staff request follows the queued sales within a sync, so it appears only after the
    // release. A second sync would have raised one of the final counts above 1.
    ASSERT_TRUE(waitUntil([&] { return requestsTo("/api/staff") == 1; }));
    ASSERT_TRUE(waitUntil([&] { return state.session().unsyncedCount() == 0; }));
    EXPECT_EQ(requestsTo("/api/sales/checkout"), 1);
    EXPECT_EQ(requestsTo("/api/staff"), 1);
}

TEST_F(PosSaleSessionTest, RefreshingTheCatalogueReportsTheCount) {
    struct Case {
        const char* name;
        bool business;
        bool online;
        QString last;
        bool isError;
    };
    const Case cases[] = {
        {"online", true, true, "products cached for offline use", false},
        {"offline", true, false, "0 products cached for offline use", false},
        {"no business", false, true, "Failed to sync products", true},
    };
    for (const Case& c : cases) {
        // Puts back the session for each case, whatever an earlier one removed.
        signIn();
        if (!c.business) {
            m_preferences.remove(PreferenceKeys::business);
        }
        PosSaleState& state = loadedState(false);
        if (c.business) {
            // The opening catalogue refresh is done before the menu's.
            ASSERT_TRUE(
                waitUntil([this] { return syncWait(db().getCachedProductCount(kBusiness)) > 0; }));
        }
        // The sandbox stops only after the state has loaded, so just the refresh under test finds
        // it gone.
        if (!c.online) {
            m_sandbox.stop();
        }
        m_notices.clear();
        syncWait(state.session().refreshCatalog());
        // The first and last notices must be two different ones, and the unsigned size() - 2 below
        // would wrap round with fewer. Five notices mean three of progress, two mean none.
        ASSERT_GE(m_notices.size(), 2U) << c.name;
        EXPECT_EQ(m_notices.front().first, "Refreshing product catalog...") << c.name;
        EXPECT_TRUE(m_notices.back().first.endsWith(c.last)) << c.name;
        EXPECT_EQ(m_notices.back().second, c.isError) << c.name;
        // Between them, only the progress of a refresh that reached the back office.
        const std::vector<QString> progress = progressNotices();
        EXPECT_EQ(progress.size(), m_notices.size() - 2) << c.name;
        EXPECT_EQ(!progress.empty(), c.online && c.business) << c.name;
        if (!progress.empty()) {
            EXPECT_EQ(progress.back(), "Refreshing product catalog... 100 %") << c.name;
        }
        if (c.online) {
            EXPECT_FALSE(m_notices.back().first.startsWith("0 ")) << c.name;
        } else {
            // Brings the back office back for the next case.
            m_sandbox.restart();
        }
    }
}

}  // namespace
