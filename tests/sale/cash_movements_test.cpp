/*
 * Checks how a till records cash put in or taken out, from the call down to the journal table, the
 * drawer, the printed slip and the notice shown. The drawer is a callback that counts its calls,
 * and the slips are read back from the printer the fixture provides. Most tests call the recording
 * step directly, which asks nobody for approval. The approval test goes through the sale state
 * instead, where a paid out first has to pass the manager prompt. The failure tests pin the order
 * of work: the journal entry comes first, and a movement that is not journaled neither opens the
 * drawer nor prints.
 */
#include <gtest/gtest.h>

#include "printing/cash_slip_document.h"
#include "sale/pos_sale_state_fixture.h"
#include "support/log_capture.h"

namespace {

using Kind = CashMovement::Kind;

// A till whose cash drawer hangs on the receipt printer.
class CashMovementsTest : public PosSaleStateFixture {
protected:
    void SetUp() override {
        PosSaleStateFixture::SetUp();
        // Every request to open the drawer lands here, so m_kicks tells how often it was asked to
        // open. The handler gives back a finished task, so whoever awaits it goes straight on.
        m_receiptPrinter.setDrawer([this]() {
            ++m_kicks;
            return done();
        });
    }

    static QCoro::Task<> done() { co_return; }
    // The unreachable co_return is what makes this a coroutine. Without it the exception would
    // leave at the call itself; with it the exception is kept in the task and comes out where the
    // task is awaited.
    static QCoro::Task<> outOfPaper() {
        throw Failure(QStringLiteral("Printer out of paper"));
        co_return;
    }

    // Goes past the approval of recordCashMovement, so tests using it need no answer in the
    // prompt. It returns once the whole movement has been worked through.
    void record(Kind kind, double amount, const QString& reason) {
        syncWait(m_state->cashMovements().record(kind, amount, reason));
    }

    // Filters the whole table by kind in sequence order, so back() on the result is the newest
    // entry. The stored JSON text is also parsed into "record", which lets tests look at single
    // fields.
    std::vector<JsonMap> journal(const char* kind) {
        std::vector<JsonMap> found;
        for (JsonMap& row :
             rows("SELECT kind, till_id, shift_id, staff_name, record_json FROM journal "
                  "ORDER BY sequence")) {
            if (row.at("kind") == kind) {
                row["record"] = JsonMap::parse(row.at("record_json").get<std::string>());
                found.push_back(std::move(row));
            }
        }
        return found;
    }

    // Takes the first row of the body and ignores later ones; null means the slip has none. The
    // pointer leads into the document, so the document must outlive it.
    static const RollDocument::Row* amountRow(const RollDocument& document) {
        for (const RollDocument::Item& item : document.body) {
            if (const auto* row = std::get_if<RollDocument::Row>(&item)) {
                return row;
            }
        }
        return nullptr;
    }

    // Keeps the text lines in their printed order and skips the other items, so the amount, which
    // is a Row, never shows up here.
    static QStringList lines(const RollDocument& document) {
        QStringList texts;
        for (const RollDocument::Item& item : document.body) {
            if (const auto* line = std::get_if<RollDocument::Line>(&item)) {
                texts << line->text;
            }
        }
        return texts;
    }

    int m_kicks = 0;
};

TEST_F(CashMovementsTest, EachKindIsJournaledOpensTheDrawerAndPrintsItsSlip) {
    struct Case {
        Kind kind;
        const char* key;
        double amount;
        const char* reason;
        const char* heading;
        const char* notice;
    };
    // The blanks around " Excess cash " are there on purpose: the journal and the slip must both
    // carry the trimmed reason.
    const Case cases[] = {
        {Kind::PaidIn, "paid_in", 10000, "Float top-up", "PAID IN", "Paid In ₦10000.00 recorded"},
        {Kind::PaidOut, "paid_out", 1500.5, "Supplier payment", "PAID OUT",
         "Paid Out ₦1500.50 recorded"},
        {Kind::SafeDrop, "safe_drop", 50000, " Excess cash ", "SAFE DROP",
         "Safe Drop ₦50000.00 recorded"},
    };
    loadedState();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.key);
        m_notices.clear();
        // The counter runs on through all the cases, so each one compares with the value it
        // started from.
        const int kicks = m_kicks;
        record(test.kind, test.amount, QString::fromUtf8(test.reason));

        // Copied, not bound to a reference into the list: the vector from journal() is gone at the
        // end of this statement.
        const JsonMap entry = journal("cash_movement").back();
        EXPECT_EQ(entry.at("till_id"), "till_1");
        EXPECT_EQ(entry.at("shift_id"), "shift_open_1");
        EXPECT_EQ(entry.at("staff_name"), "Chidi Eze");
        EXPECT_EQ(entry.at("record").at("movement"), test.key);
        EXPECT_DOUBLE_EQ(entry.at("record").at("amount").get<double>(), test.amount);
        EXPECT_EQ(entry.at("record").at("reason"),
                  QString::fromUtf8(test.reason).trimmed().toStdString());
        EXPECT_EQ(m_kicks, kicks + 1);
        // Opening the drawer writes an entry of its own beside the one for the movement, with the
        // occasion that led to it.
        EXPECT_EQ(journal("drawer").back().at("record").at("occasion"), "cash_movement");

        const RollDocument& slip = m_receiptPrinter.documents().back();
        EXPECT_TRUE(slip.jobName.startsWith(QStringLiteral("Cash_") + test.key));
        EXPECT_EQ(slip.currencyCode, "NGN");
        EXPECT_FALSE(slip.isCopy);
        const QStringList texts = lines(slip);
        // value(0) gives an empty string for an empty list, so a slip without lines fails the
        // comparison instead of reading out of range.
        EXPECT_EQ(texts.value(0), test.heading);
        EXPECT_TRUE(texts.contains(QStringLiteral("Cashier: Chidi Eze")));
        EXPECT_TRUE(
            texts.contains(QStringLiteral("Reason: ") + QString::fromUtf8(test.reason).trimmed()));
        // Has to stop the test here, as the next line reads through the pointer.
        ASSERT_NE(amountRow(slip), nullptr);
        EXPECT_EQ(amountRow(slip)->value, RollDocument::Value(RollDocument::Money{test.amount}));
        // The notices were cleared at the start of the case, so this also proves that nothing else
        // was shown.
        EXPECT_EQ(m_notices, (std::vector<std::pair<QString, bool>>{{test.notice, false}}));
    }
    // No sales were made: nothing reached the back office.
    EXPECT_TRUE(bodiesSentTo("/api/sales/checkout").empty());

    // The manager's answer is put in before the call, because syncWait does not return until the
    // drawer request is over.
    m_prompt.type({{QStringLiteral("Amaka Obi"), QStringLiteral("manager123")}});
    syncWait(m_state->openDrawer());
    EXPECT_EQ(journal("drawer").back().at("record").at("occasion"), "no_sale");
    // Three entries from the movements above and one from opening the drawer without a sale.
    EXPECT_EQ(journal("drawer").size(), 4U);
}

TEST_F(CashMovementsTest, APaidOutWaitsForTheManagerAndIsAudited) {
    loadedState();
    // Cancelled at the approval: nothing recorded, the drawer stays shut.
    syncWait(m_state->recordCashMovement(Kind::PaidOut, 2000, QStringLiteral("Petty cash")));
    // No answer was typed, and the prompt takes that as a cancel.
    EXPECT_TRUE(journal("cash_movement").empty());
    EXPECT_EQ(m_kicks, 0);
    EXPECT_TRUE(m_audit.rows().empty());

    m_prompt.type({{QStringLiteral("Amaka Obi"), QStringLiteral("manager123")}});
    syncWait(m_state->recordCashMovement(Kind::PaidOut, 2000, QStringLiteral("Petty cash")));
    ASSERT_EQ(journal("cash_movement").size(), 1U);
    EXPECT_EQ(m_kicks, 1);
    ASSERT_EQ(m_audit.rows().size(), 1U);
    EXPECT_EQ(m_audit.rows()[0].action, ApprovalAction::paidOut);
    ASSERT_TRUE(m_audit.rows()[0].approver.has_value());
    EXPECT_EQ(m_audit.rows()[0].approver->fullName, "Amaka Obi");
    // For a paid out the audit row carries the amount itself as its "after" value.
    EXPECT_EQ(m_audit.rows()[0].after, std::optional<double>(2000.0));
    EXPECT_EQ(m_audit.rows()[0].reason, std::optional<QString>(QStringLiteral("Petty cash")));

    // A paid in needs nobody.
    syncWait(m_state->recordCashMovement(Kind::PaidIn, 500, QStringLiteral("Float top-up")));
    EXPECT_EQ(journal("cash_movement").size(), 2U);
    // One request was cancelled and one approved; the paid in added none.
    EXPECT_EQ(m_prompt.requests().size(), 2U);
}

TEST_F(CashMovementsTest, RefusedBeforeAnythingIsRecorded) {
    struct Case {
        const char* name;
        double amount;
        QString reason;
        const char* notice;
    };
    // 0.004 is above zero as a number but is 0.00 once rounded to two decimals, so it gets the
    // same refusal as 0. A reason of blanks alone counts as no reason.
    const Case cases[] = {
        {"no amount", 0, QStringLiteral("Petty cash"), "Enter an amount above zero"},
        {"below a cent", 0.004, QStringLiteral("Petty cash"), "Enter an amount above zero"},
        {"no reason", 200, QStringLiteral("   "), "Pick or type a reason"},
    };
    loadedState();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        m_notices.clear();
        record(Kind::PaidOut, test.amount, test.reason);
        EXPECT_EQ(errorNotices(), QStringList{test.notice});
    }
    EXPECT_TRUE(journal("cash_movement").empty());
    EXPECT_EQ(m_kicks, 0);
    EXPECT_TRUE(m_receiptPrinter.documents().empty());
}

TEST_F(CashMovementsTest, AJournalThatRefusesLeavesTheDrawerShutAndNothingPrinted) {
    loadedState();
    // From here on every insert into the journal fails. The trigger is added after loadedState, so
    // that the setup still works with a journal that accepts entries.
    rows(
        "CREATE TRIGGER journal_refused BEFORE INSERT ON journal "
        "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    // Has to exist before the movement is recorded, or the log line would be missed.
    LogCapture log("dorix.pos");
    record(Kind::PaidOut, 2000, QStringLiteral("Petty cash"));

    EXPECT_EQ(m_kicks, 0);
    EXPECT_TRUE(m_receiptPrinter.documents().empty());
    ASSERT_EQ(errorNotices().size(), 1);
    // Only the beginning is compared; what follows "written to" is left open.
    EXPECT_TRUE(errorNotices()[0].startsWith(
        QStringLiteral("Paid Out ₦2000.00 not recorded: The journal entry was not written to ")));
    EXPECT_TRUE(log.lines().join('\n').contains(
        QStringLiteral("Cash movement not recorded (paid_out 2000.00): ")));
}

TEST_F(CashMovementsTest, ASlipThatDoesNotPrintLeavesTheMovementRecorded) {
    loadedState();
    // Replaces the printing of documents alone; the drawer callback from SetUp stays in place, so
    // the drawer can still open.
    m_receiptPrinter.setDocumentPrint([](RollDocument) { return outOfPaper(); });
    record(Kind::SafeDrop, 50000, QStringLiteral("Excess cash"));

    // A failed slip takes nothing back: the entry stays, the drawer has opened, and the cashier
    // learns that only the paper is missing.
    EXPECT_EQ(journal("cash_movement").size(), 1U);
    EXPECT_EQ(m_kicks, 1);
    EXPECT_EQ(
        errorNotices(),
        QStringList{QStringLiteral(
            "Safe Drop ₦50000.00 recorded, but the slip was not printed: Printer out of paper")});
}

TEST_F(CashMovementsTest, TheShiftSummaryCountsEachKindOfTheShiftFromTheJournal) {
    loadedState();
    // Without movements in the shift there is no summary at all, rather than one full of zeros.
    EXPECT_EQ(syncWait(m_state->cashMovements().shiftSummary()), std::nullopt);
    record(Kind::PaidOut, 1500, QStringLiteral("Petty cash"));
    record(Kind::SafeDrop, 50000, QStringLiteral("Excess cash"));
    record(Kind::PaidOut, 500, QStringLiteral("Supplier payment"));
    // The two paid outs are added up although a safe drop lies between them: 1500 + 500 = 2000,
    // count 2. Paid in does not appear because there was none.
    EXPECT_EQ(syncWait(m_state->cashMovements().shiftSummary()),
              QStringLiteral("Paid out ₦2000.00 (2), safe drops ₦50000.00 (1)"));

    const auto movement = [](Kind kind, double amount) {
        CashMovement made;
        made.kind = kind;
        made.amount = amount;
        return made;
    };
    // The safe drop is given first but named last: the order of the text is fixed and does not
    // follow the list.
    EXPECT_EQ(CashMovements::summaryOf({movement(Kind::SafeDrop, 10), movement(Kind::PaidIn, 0.5)},
                                       QStringLiteral("₦")),
              QStringLiteral("Paid in ₦0.50 (1), safe drops ₦10.00 (1)"));
}

}  // namespace
