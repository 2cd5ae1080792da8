#include <vector>

#include <gtest/gtest.h>

#include "services/audit_summary.h"
#include "services/memory_audit_trail.h"
#include "support/database_wait.h"
#include "support/log_capture.h"
#include "support/qt_printers.h"

namespace {

AuditEntry row(ApprovalAction action, const char* shift, bool approved) {
    AuditEntry entry;
    entry.action = action;
    entry.at = Timestamp::local(1'714'555'800'000'000);
    entry.cashierId = QStringLiteral("staff_chidi");
    entry.cashierName = QStringLiteral("Chidi Eze");
    if (approved) {
        entry.approver = Approver{"staff_amaka", "Amaka Obi", "manager"};
    }
    entry.shiftId = QString::fromLatin1(shift);
    entry.tillId = QStringLiteral("till_1");
    return entry;
}

TEST(MemoryAuditTrail, KeepsTheShiftsRowsInOrderAndWritesEachToTheConsole) {
    MemoryAuditTrail trail;
    AuditEntry discount = row(ApprovalAction::lineDiscount, "shift_1", true);
    discount.productName = QStringLiteral("Full Cream Milk Powder 400g");
    discount.before = 3850.0;
    discount.after = 3650.0;
    discount.reason = QStringLiteral("Damaged tin");
    LogCapture log("dorix.audit");
    syncWait(trail.record(discount));
    syncWait(trail.record(row(ApprovalAction::removeLine, "shift_2", false)));
    syncWait(trail.record(row(ApprovalAction::clearCart, "shift_1", false)));

    const std::vector<AuditEntry> rows = syncWait(trail.shiftRows(QStringLiteral("shift_1")));
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].action, ApprovalAction::lineDiscount);
    EXPECT_EQ(rows[1].action, ApprovalAction::clearCart);
    ASSERT_EQ(log.lines().size(), 3);
    EXPECT_EQ(log.lines()[0],
              "[AUDIT] lineDiscount by Chidi Eze, approved by Amaka Obi: Full Cream Milk Powder "
              "400g 3850.00 -> 3650.00 (Damaged tin) at " +
                  discount.at.toIsoText() + " on till till_1");
    EXPECT_TRUE(log.lines()[1].startsWith("[AUDIT] removeLine by Chidi Eze, none needed at "));
}

TEST(AuditSummary, CountsEveryKindAndListsTheDiscountsAndOverrides) {
    const std::vector<AuditEntry> rows = {
        row(ApprovalAction::lineDiscount, "s", true),
        row(ApprovalAction::removeLine, "s", false),
        row(ApprovalAction::removeLine, "s", false),
        row(ApprovalAction::priceOverride, "s", true),
        row(ApprovalAction::lineDiscount, "s", false),
    };
    const AuditSummary summary = AuditSummary::of(rows);
    EXPECT_EQ(summary.counts.at(ApprovalAction::lineDiscount), 2);
    EXPECT_EQ(summary.counts.at(ApprovalAction::removeLine), 2);
    EXPECT_EQ(summary.counts.at(ApprovalAction::priceOverride), 1);
    EXPECT_FALSE(summary.counts.contains(ApprovalAction::clearCart));
    EXPECT_EQ(summary.approved.at(ApprovalAction::lineDiscount), 1);
    EXPECT_FALSE(summary.approved.contains(ApprovalAction::removeLine));
    ASSERT_EQ(summary.discountsAndOverrides.size(), 3U);
    EXPECT_EQ(summary.discountsAndOverrides[1].action, ApprovalAction::priceOverride);
}

}  // namespace
