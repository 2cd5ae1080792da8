/*
 * Checks that a finished sale leaves one entry in the local journal, whether the back office took
 * it or it was queued, and that a failing journal does not undo the sale. The tests pay through
 * the state and then read the journal table directly, comparing the entry with the receipt the
 * state gave out. pay() works on m_state, so loadedState() comes first.
 */
#include <gtest/gtest.h>

#include "sale/pos_sale_state_fixture.h"
#include "support/log_capture.h"

namespace {

class PosSaleJournalTest : public PosSaleStateFixture {
protected:
    void pay(const QString& method, const QString& amount) {
        m_state->setPaymentMethod(method);
        m_state->setAmountPaidText(amount);
        syncWait(m_state->_processPayment());
    }

    std::vector<JsonMap> journalRows() {
        // Sorting by sequence puts the newest entry last, which is where the test looks for it
        // with back().
        return rows(
            "SELECT kind, business_id, till_id, shift_id, staff_id, staff_name, receipt_number, "
            "record_json FROM journal ORDER BY sequence");
    }
};

TEST_F(PosSaleJournalTest, EverySaleRecordedOrQueuedIsJournaledWholeAsRecorded) {
    struct Case {
        const char* name;
        bool backOfficeDown;
    };
    // The queued sale comes last: the back office stays down.
    for (const Case& test : {Case{"online", false}, Case{"queued", true}}) {
        SCOPED_TRACE(test.name);
        m_receipts.clear();
        loadedState();
        scan(kMilkBarcode);
        if (test.backOfficeDown) {
            m_sandbox.stop();
        }
        // The journal is not emptied between the cases, so the test checks that it grows by
        // exactly one.
        const std::size_t before = journalRows().size();
        pay(QStringLiteral("cash"), QStringLiteral("5000"));
        ASSERT_EQ(m_receipts.size(), 1U);
        const Sale& sale = m_receipts[0];

        const std::vector<JsonMap> journal = journalRows();
        ASSERT_EQ(journal.size(), before + 1);
        const JsonMap& entry = journal.back();
        EXPECT_EQ(entry.at("kind"), "sale");
        EXPECT_EQ(entry.at("business_id"), "biz_freshmart");
        EXPECT_EQ(entry.at("till_id"), "till_1");
        EXPECT_EQ(entry.at("shift_id"), "shift_open_1");
        EXPECT_EQ(entry.at("staff_id"), "staff_chidi");
        EXPECT_EQ(entry.at("staff_name"), "Chidi Eze");
        EXPECT_EQ(entry.at("receipt_number"), sale.receiptNumber.toStdString());
        // The whole sale is stored as JSON text in one column, so it needs a parse of its own
        // after the row has been read.
        const JsonMap record = JsonMap::parse(entry.at("record_json").get<std::string>());
        EXPECT_EQ(record.at("sale_key"), sale.saleKey.toStdString());
        EXPECT_EQ(record.at("is_offline"), test.backOfficeDown);
        EXPECT_DOUBLE_EQ(record.at("total").get<double>(), sale.total);
        // One milk comes to 4138.75 with VAT, so the change from 5000 is 861.25 in both cases.
        EXPECT_DOUBLE_EQ(record.at("change_due").get<double>(), sale.changeDue);
        EXPECT_EQ(record.at("items").size(), 1U);
        EXPECT_EQ(record.at("items")[0].at("product_name"),
                  sale.items[0].product.name.toStdString());
        if (test.backOfficeDown) {
            // The first case was recorded online and queued nothing, so a single row is expected,
            // under the same number as the receipt and the journal entry.
            ASSERT_EQ(queuedSales().size(), 1U);
            EXPECT_EQ(queuedSales()[0].at("receipt_number"), sale.receiptNumber.toStdString());
        }
    }
}

TEST_F(PosSaleJournalTest, AJournalThatCannotBeWrittenNeitherHoldsUpNorFailsTheSale) {
    PosSaleState& state = loadedState();
    // The trigger makes SQLite refuse each insert into the journal with the given text, while
    // other tables can still be written. That text comes back at the end of the reason below.
    rows(
        "CREATE TRIGGER journal_refused BEFORE INSERT ON journal "
        "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    scan(kMilkBarcode);
    LogCapture log("dorix.pos");
    pay(QStringLiteral("card"), QString());

    ASSERT_EQ(m_receipts.size(), 1U);
    EXPECT_TRUE(state.isRecorded());
    // One checkout and an empty queue show that the journal failure is not taken for a failed
    // sale, which would be sent or stored again.
    EXPECT_EQ(bodiesSentTo("/api/sales/checkout").size(), 1U);
    EXPECT_TRUE(queuedSales().empty());
    // The cashier's notice and the log line both have to end in this same reason, including the
    // path of the database.
    const QString why = QStringLiteral("The journal entry was not written to ") + databasePath() +
                        QStringLiteral(": Database error: disk I/O error");
    EXPECT_EQ(
        errorNotices(),
        QStringList{QStringLiteral("The sale is recorded, but the journal could not be written: ") +
                    why});
    EXPECT_TRUE(log.lines().contains(QStringLiteral("[POS] Sale ") + m_receipts[0].receiptNumber +
                                     QStringLiteral(" is recorded but not in the journal: ") + why))
        << log.lines().join('\n').toStdString();
}

}  // namespace
