/*
 * Takes the manager's way to the audit screen in a real window: from the sale screen to Settings,
 * and from there through the "Audit" entry. Four audit entries are recorded beforehand through the
 * audit service, and the texts expected from them are then looked for as drawn on the page.
 * Pictures of both pages are saved along the way.
 */
#include <QAbstractButton>
#include <QAction>
#include <QDate>
#include <QDateTime>
#include <QScrollArea>
#include <QTime>

#include <gtest/gtest.h>

#include "cashier_window_fixture.h"
#include "screens/sale/pos_screen.h"
#include "screens/settings/audit_screen.h"
#include "support/database_wait.h"
#include "support/till_session.h"

namespace {

using DrawnText::saveShot;

const QString kNaira = QString::fromUtf8("₦");

// Amaka Obi, the manager, on the real display: Settings has the "Audit" entry, and the shift's
// rows are drawn whole.
class AuditScreenX11Test : public CashierWindowFixture {
protected:
    // The base SetUp has to come first, as it builds m_root, whose services the login uses.
    // syncWait blocks until the login has ended, so the test body starts with the manager signed
    // in, or does not run.
    void SetUp() override {
        CashierWindowFixture::SetUp();
        signInAtTill(m_preferences);
        ASSERT_TRUE(syncWait(m_root->services().auth().staffLogin(
            QStringLiteral("demo@freshmart.example"), QStringLiteral("manager123"),
            QStringLiteral("Amaka Obi"))));
    }

    // Stores one entry for a fixed cashier and shift, at the given minute past nine on 1 May 2024:
    // 12 is drawn as 09:12. An entry without an approver is expected to read "none needed".
    void record(ApprovalAction action, int minute, std::optional<Approver> approver,
                std::optional<QString> product, double before, double after,
                std::optional<QString> reason) {
        AuditEntry entry;
        entry.action = action;
        entry.at = Timestamp::fromQDateTime(QDateTime(QDate(2024, 5, 1), QTime(9, minute)));
        entry.cashierName = QStringLiteral("Chidi Eze");
        entry.approver = std::move(approver);
        entry.shiftId = QStringLiteral("shift_open_1");
        entry.productName = std::move(product);
        entry.before = before;
        entry.after = after;
        entry.reason = std::move(reason);
        syncWait(m_root->services().audit().record(entry));
    }
};

TEST_F(AuditScreenX11Test, TheShiftsRowsAreDrawnWhole) {
    const Approver amaka{"staff_amaka", "Amaka Obi", "manager"};
    record(ApprovalAction::lineDiscount, 12, amaka, QStringLiteral("Full Cream Milk Powder 400g"),
           7700.0, 7000.0, QStringLiteral("Dented tins"));
    record(ApprovalAction::priceOverride, 14, amaka, QStringLiteral("Evaporated Milk 160g"), 650.0,
           600.0, QStringLiteral("Price match"));
    record(ApprovalAction::removeLine, 20, std::nullopt,
           QStringLiteral("Full Cream Milk Powder 900g"), 1.0, 0.0, std::nullopt);
    // Clearing concerns the whole cart, so the entry names no product.
    record(ApprovalAction::clearCart, 31, std::nullopt, std::nullopt, 15600.0, 0.0, std::nullopt);

    ASSERT_TRUE(navigator().replaceWith(Routes::pos));
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<PosScreen*>(page()) != nullptr; }));
    page()->findChild<QAction*>("menu_settings")->trigger();
    auto* entry = waitFor<QAbstractButton>("auditRow");
    ASSERT_NE(entry, nullptr);
    // drawnIn looks for text where a cashier sees it, so the entry is scrolled into view first,
    // with 24 pixels to spare vertically.
    page()->findChild<QScrollArea*>("settingsScroll")->ensureWidgetVisible(entry, 0, 24);
    EXPECT_TRUE(drawnIn(page(), "Audit"));
    EXPECT_TRUE(drawnIn(entry, "Corrections and approvals of this shift"));
    saveShot(m_window.get(), "audit-settings-entry");

    entry->click();
    ASSERT_TRUE(waitUntil([&] { return page()->objectName() == "auditScreen"; }));
    // The entry in Settings is named auditRow too, so the rows are counted only once the audit
    // screen is the current page.
    ASSERT_TRUE(waitUntil([&] { return page()->findChildren<QWidget*>("auditRow").size() == 4; }));
    for (const QString& text :
         {QStringLiteral("09:12  Line discount"), kNaira + "7700.00 \u2192 " + kNaira + "7000.00",
          QStringLiteral("Cashier: Chidi Eze \u00B7 Approver: Amaka Obi"),
          QStringLiteral("Reason: Dented tins"), QStringLiteral("09:14  Price override"),
          QStringLiteral("09:20  Line removed"), QStringLiteral("1 \u2192 0"),
          QStringLiteral("Cashier: Chidi Eze \u00B7 Approver: none needed"),
          QStringLiteral("09:31  Cart cleared"), kNaira + "15600.00 \u2192 " + kNaira + "0.00"}) {
        EXPECT_TRUE(drawnIn(page(), text));
    }
    saveShot(m_window.get(), "audit-screen");
}

}  // namespace
