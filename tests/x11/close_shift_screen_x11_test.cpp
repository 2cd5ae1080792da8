/*
 * Opens CloseShiftScreen in the real window and checks that its form, its two result dialogs and
 * its failure notice are drawn whole. Each test pushes the screen with open(); those that close
 * the shift press the button by keyboard and wait for what appears. The outcome depends on the
 * shift's id and on whether the sandbox server still runs.
 */
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <gtest/gtest.h>

#include "backoffice/api_service.h"
#include "cashier_window_fixture.h"
#include "screens/shift/close_shift_screen.h"
#include "services/till_service.h"
#include "support/database_wait.h"
#include "widgets/notice_bar.h"

namespace {

using DrawnText::saveShot;

const QString kNaira = QString::fromUtf8("₦");

class CloseShiftDrawnTest : public CashierWindowFixture {
protected:
    // Pushes the screen as the sale screen does.
    void open(const QString& shiftId, const QString& tillName = QStringLiteral("Express Till")) {
        // The business, till, cashier and float match those the tests give to openShift, so the
        // screen describes the same shift.
        CloseShiftParams params{shiftId,   tillName, 5000,     kNaira,
                                kBusiness, "till_2", kCashier, std::nullopt};
        auto* screen = new CloseShiftScreen(params, m_root->tills(), m_root->pos(), m_preferences,
                                            navigator(), m_root->app().notices());
        // The push's task is kept in the fixture and not awaited. As a member it outlives the
        // window and the root, which TearDown destroys.
        m_result.emplace(navigator().push(screen));
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(waitFor("closeShiftButton"), nullptr);
    }

    // Returns null if no such dialog turns up before waitUntil gives up, so callers check the
    // result. A dialog that exists but never became visible is returned as well, and then fails
    // the exposure check in expectDialogShows.
    QDialog* closeAndWaitForDialog(const char* name) {
        find("closeShiftButton")->setFocus();
        QTest::keyClick(find("closeShiftButton"), Qt::Key_Space);
        QDialog* dialog = nullptr;
        waitUntil([&] {
            dialog = page()->findChild<QDialog*>(name);
            return dialog && dialog->isVisible();
        });
        return dialog;
    }

    // A dialog a cashier can read: all of it on the screen, each text whole.
    static void expectDialogShows(QDialog* dialog, const QStringList& texts) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        EXPECT_TRUE(dialog->screen()->geometry().contains(dialog->frameGeometry()));
        for (const QString& text : texts) {
            EXPECT_TRUE(drawnIn(dialog, text));
        }
        EXPECT_TRUE(drawn(dialog->findChild<QWidget*>("dialogDoneButton"), "Done"));
    }

    std::optional<QCoro::Task<QVariant>> m_result;
};

TEST_F(CloseShiftDrawnTest, FormShowsItsTextsWhole) {
    open("offline_1714555800000");

    EXPECT_TRUE(drawnIn(page(), "Close Shift"));
    EXPECT_TRUE(drawnIn(page(), "Till"));
    EXPECT_TRUE(drawnIn(page(), "Express Till"));
    EXPECT_TRUE(drawnIn(page(), "Opening Float"));
    EXPECT_TRUE(drawnIn(page(), kNaira + "5000.00"));
    EXPECT_TRUE(drawnIn(page(), "Counted Cash in Drawer"));
    EXPECT_TRUE(drawnIn(page(), "Notes (optional)"));
    // Nothing has been counted yet, so the whole float of 5000 is short.
    EXPECT_TRUE(drawn(find("balanceLine"), "Short: " + kNaira + "5000.00"));
    EXPECT_TRUE(drawn(find("closeShiftButton"), "Close Shift & Reconcile"));
    EXPECT_TRUE(drawn(find("cancelButton"), "Cancel"));
    saveShot(m_window.get(), "close-shift");
}

TEST_F(CloseShiftDrawnTest, ReconciliationDialogShowsEveryRow) {
    TillService& tills = m_root->tills();
    // The shift has to be opened on the running server first, as the reconciliation needs a shift
    // the server knows.
    const QString shiftId = syncWait(tills.openShift(kBusiness, kCashier, "till_2", 5000)).id;
    open(shiftId);
    QDialog* dialog = closeAndWaitForDialog("reconciliationDialog");
    ASSERT_NE(dialog, nullptr);

    expectDialogShows(dialog, {"Shift Closed", "Expected Cash", "Counted", "Discrepancy",
                               "Total Sales", "Transactions"});
    saveShot(dialog, "close-shift-reconciliation");
}

TEST_F(CloseShiftDrawnTest, OfflineDialogShowsRowsAndTheWholeNote) {
    // With the server stopped, a shift whose id starts with "offline_" still closes, and the
    // dialog works from local figures: 0.00 counted less the float of 5000.00 gives -5000.00.
    m_sandbox.stop();
    open("offline_1714555800000");
    QDialog* dialog = closeAndWaitForDialog("offlineReconciliationDialog");
    ASSERT_NE(dialog, nullptr);

    expectDialogShows(
        dialog,
        {"Shift Closed (Offline)", "Opening Float", kNaira + "5000.00", "Counted Cash",
         kNaira + "0.00", "Discrepancy", kNaira + "-5000.00",
         "This shift was opened offline. Please sync your offline sales after reconnecting to "
         "ensure all transactions are recorded on the server."});
    saveShot(dialog, "close-shift-offline");
}

TEST_F(CloseShiftDrawnTest, FailureNoticeShowsWhole) {
    TillService& tills = m_root->tills();
    const QString shiftId = syncWait(tills.openShift(kBusiness, kCashier, "till_2", 5000)).id;
    open(shiftId);
    // Stopped only now, because openShift above needs the server. Unlike the offline shift, this
    // one is expected to end in a notice, not a dialog.
    m_sandbox.stop();
    find("closeShiftButton")->setFocus();
    QTest::keyClick(find("closeShiftButton"), Qt::Key_Space);
    // The label is looked up in the window, not in the page, and exists before any notice is
    // shown; the wait is for it to become visible.
    auto* notice = m_window->findChild<QLabel*>("noticeText");
    ASSERT_TRUE(waitUntil([&] { return notice->isVisible(); }));

    // The notice is compared with its own text, so its wording may change but must not be cut off.
    // The check below rules out an empty notice.
    EXPECT_TRUE(drawn(notice, notice->text()));
    EXPECT_FALSE(notice->text().isEmpty());
    saveShot(m_window.get(), "close-shift-failure");
}

}  // namespace
