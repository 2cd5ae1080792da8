/*
 * Checks the audit trail kept in the journal and the summary computed from audit rows. Entries go
 * in through the terminal's own trail and are read back through a second trail object over the
 * same journal, so what is compared cannot come from anything the first object holds. The summary
 * is computed from entries built in memory and needs no session.
 */
#include <vector>

#include <gtest/gtest.h>

#include "services/audit_summary.h"
#include "services/journal_audit_trail.h"
#include "support/database_wait.h"
#include "support/log_capture.h"
#include "support/qt_printers.h"
#include "support/session_fixture.h"
#include "support/till_session.h"

namespace {

// Time, cashier and till are fixed, so two rows differ only in action, shift and approval. With
// approved false the approver stays unset, and product, prices and reason are left for the caller
// to fill.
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

class JournalAuditTrailTest : public SessionFixture {};

// The rows are journal entries: read back whole by shift, in order, by another trail over the
// same file (the next start), and each said on the console.
TEST_F(JournalAuditTrailTest, KeepsTheShiftsRowsInTheJournalAndWritesEachToTheConsole) {
    signInAtTill(m_preferences);
    AuditEntry discount = row(ApprovalAction::lineDiscount, "shift_1", true);
    discount.productId = QStringLiteral("prod_milk");
    discount.productName = QStringLiteral("Full Cream Milk Powder 400g");
    discount.before = 3850.0;
    discount.after = 3650.0;
    discount.reason = QStringLiteral("Damaged tin");
    // The capture starts before the first record, because the lines are compared from index 0.
    LogCapture log("dorix.audit");
    syncWait(m_terminal.audit().record(discount));
    // The shift_2 row lies between two shift_1 rows, so reading shift_1 shows both that the filter
    // drops it and that the other two keep their order.
    syncWait(m_terminal.audit().record(row(ApprovalAction::removeLine, "shift_2", false)));
    syncWait(m_terminal.audit().record(row(ApprovalAction::clearCart, "shift_1", false)));

    JournalAuditTrail nextStart(m_terminal.journal(), m_auth);
    const std::vector<AuditEntry> rows = syncWait(nextStart.shiftRows(QStringLiteral("shift_1")));
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].action, ApprovalAction::lineDiscount);
    EXPECT_EQ(rows[0].at, discount.at);
    EXPECT_EQ(rows[0].approver, discount.approver);
    EXPECT_EQ(rows[0].cashierId, "staff_chidi");
    EXPECT_EQ(rows[0].cashierName, "Chidi Eze");
    EXPECT_EQ(rows[0].tillId, std::optional<QString>(QStringLiteral("till_1")));
    EXPECT_EQ(rows[0].productId, discount.productId);
    EXPECT_EQ(rows[0].productName, discount.productName);
    EXPECT_EQ(rows[0].before, discount.before);
    EXPECT_EQ(rows[0].after, discount.after);
    EXPECT_EQ(rows[0].reason, discount.reason);
    EXPECT_EQ(rows[1].action, ApprovalAction::clearCart);
    // What was never set comes back as unset, not as an empty approver or a price of 0.
    EXPECT_FALSE(rows[1].approver.has_value());
    EXPECT_FALSE(rows[1].before.has_value());
    // The local vector hides the fixture's query method of the same name, hence the explicit this.
    // The count covers both shifts: 2 + 1 = 3.
    EXPECT_EQ(this->rows("SELECT kind FROM journal WHERE kind = 'audit'").size(), 3U);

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
    // An action without approvals has no key at all, so reading it with at() would throw instead
    // of giving 0.
    EXPECT_FALSE(summary.approved.contains(ApprovalAction::removeLine));
    // Two discounts and one override make three, the unapproved discount included. The removals
    // drop out, so the override moves from index 3 of the input to index 1.
    ASSERT_EQ(summary.discountsAndOverrides.size(), 3U);
    EXPECT_EQ(summary.discountsAndOverrides[1].action, ApprovalAction::priceOverride);
}

}  // namespace
