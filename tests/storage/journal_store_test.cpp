/*
 * Exercises the sales journal against a real database file: entries are appended, the service's
 * connection is closed and used again, and the journal is then read back by shift, by latest entry
 * or after pruning. The tests drive the asynchronous store through a blocking wait, so each step
 * is complete before the next one starts. Time comes from a mock clock that moves only when a test
 * advances it, which makes the recorded moments and pruning cuts exact.
 */
#include "storage/journal_store.h"

#include <QDateTime>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "storage/database_service.h"
#include "support/database_fixture.h"
#include "support/database_raw_file.h"
#include "support/database_wait.h"
#include "support/mock_clock.h"

namespace {

using ::testing::ElementsAre;

JournalRow row(const char* kind, const char* shiftId, const char* receiptNumber = nullptr,
               const char* tillId = "till_1") {
    JournalRow entry;
    entry.kind = QString::fromLatin1(kind);
    entry.businessId = QStringLiteral("biz");
    entry.tillId = QString::fromLatin1(tillId);
    entry.shiftId = QString::fromLatin1(shiftId);
    entry.staffId = QStringLiteral("staff_chidi");
    entry.staffName = QStringLiteral("Chidi Eze");
    if (receiptNumber) {
        entry.receiptNumber = QString::fromLatin1(receiptNumber);
    }
    // The record always has a receipt key, empty when there is no number, while the entry's own
    // receipt number stays unset in that case.
    entry.record = {{"kind", kind}, {"receipt", receiptNumber ? receiptNumber : ""}};
    return entry;
}

// Shortens each entry to its kind and receipt number, so one assertion checks both selection and
// order; an unset number shows as a dash, as in "drawer -".
std::vector<std::string> kindsAndReceipts(const std::vector<JournalRow>& rows) {
    std::vector<std::string> result;
    for (const JournalRow& entry : rows) {
        result.push_back(
            (entry.kind + QLatin1Char(' ') + entry.receiptNumber.value_or("-")).toStdString());
    }
    return result;
}

class JournalStoreTest : public DatabaseFixture {
protected:
    JournalStore& journal() { return db().journal(); }
    std::int64_t append(const JournalRow& entry) { return syncWait(journal().append(entry)); }
};

TEST_F(JournalStoreTest, EntriesOutliveARestartWholeAndInTheOrderWritten) {
    EXPECT_EQ(append(row("sale", "shift_a", "RCP-000001")), 1);
    EXPECT_EQ(append(row("receipt", "shift_a", "RCP-000001")), 2);
    append(row("sale", "shift_b", "RCP-000002"));
    // Same shift but another till: this entry takes a place in the sequence, yet must be absent
    // from the till_1 results below.
    append(row("sale", "shift_a", "RCP-000003", "till_2"));
    append(row("drawer", "shift_a"));
    restart();

    // An empty list of kinds means no filter on kind, so the drawer entry comes back too.
    const std::vector<JournalRow> shift =
        syncWait(journal().shiftRows("biz", "till_1", {"shift_a"}, {}));
    EXPECT_THAT(kindsAndReceipts(shift),
                ElementsAre("sale RCP-000001", "receipt RCP-000001", "drawer -"));
    ASSERT_EQ(shift.size(), 3U);
    EXPECT_EQ(shift[0].sequence, 1);
    EXPECT_EQ(shift[0].staffName, QStringLiteral("Chidi Eze"));
    EXPECT_EQ(shift[0].record, (JsonMap{{"kind", "sale"}, {"receipt", "RCP-000001"}}));
    EXPECT_EQ(shift[0].recordedAt.toIsoText(), QStringLiteral("2024-05-01T09:30:00.000"));
    EXPECT_THAT(kindsAndReceipts(syncWait(
                    journal().shiftRows("biz", "till_1", {"shift_a", "shift_b"}, {"sale"}))),
                ElementsAre("sale RCP-000001", "sale RCP-000002"));

    // Without a receipt number the newest sale of the till wins: RCP-000002, although till_2 wrote
    // RCP-000003 later.
    const auto latestSale = syncWait(journal().latest("biz", "till_1", {"sale"}, std::nullopt));
    ASSERT_TRUE(latestSale);
    EXPECT_EQ(latestSale->receiptNumber, QStringLiteral("RCP-000002"));
    // Either kind may match; no reprint was written, so the original receipt entry is found.
    const auto printed =
        syncWait(journal().latest("biz", "till_1", {"receipt", "reprint"}, "RCP-000001"));
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->kind, QStringLiteral("receipt"));
    EXPECT_FALSE(syncWait(journal().latest("biz", "till_2", {"receipt"}, "RCP-000001")));
}

TEST_F(JournalStoreTest, AnEntryIsNeverChanged) {
    append(row("sale", "shift_a", "RCP-000001"));
    // Closes the service's connection before the same file is opened through plain SQLite.
    restart();
    DatabaseRawFile file(databasePath());
    // The update goes round JournalStore, so the refusal has to come from the database file
    // itself.
    EXPECT_THROW(file.exec("UPDATE journal SET record_json = '{}'"), std::runtime_error);
    EXPECT_THAT(file.column("SELECT record_json FROM journal"),
                ElementsAre(R"({"kind":"sale","receipt":"RCP-000001"})"));
}

TEST_F(JournalStoreTest, PruningTakesOnlyTheEntriesWrittenBeforeTheMoment) {
    MockClock& clock = MockClock::install(QDateTime(QDate(2024, 1, 1), QTime(8, 0), Qt::LocalTime));
    append(row("sale", "shift_old", "RCP-000001"));
    clock.advanceSecs(3600);
    append(row("sale", "shift_old", "RCP-000002"));
    clock.advanceSecs(3600);
    append(row("sale", "shift_new", "RCP-000003"));

    // The entries stand at 08:00, 09:00 and 10:00, and the cut is 10:00 less one hour. The 09:00
    // entry lies exactly on the cut and stays, so one entry goes.
    const Timestamp cut = Clock::now().addSecs(-3600);
    EXPECT_EQ(syncWait(journal().pruneBefore(cut)), 1);
    EXPECT_EQ(syncWait(journal().pruneBefore(cut)), 0);
    EXPECT_THAT(kindsAndReceipts(
                    syncWait(journal().shiftRows("biz", "till_1", {"shift_old", "shift_new"}, {}))),
                ElementsAre("sale RCP-000002", "sale RCP-000003"));
}

TEST_F(JournalStoreTest, ZNumbersCountUpPerTillAndNeverComeBack) {
    EXPECT_EQ(syncWait(journal().takeZNumber("biz", "till_1")), 1);
    EXPECT_EQ(syncWait(journal().takeZNumber("biz", "till_1")), 2);
    EXPECT_EQ(syncWait(journal().takeZNumber("biz", "till_2")), 1);
    append(row("report", "shift_a"));
    restart();
    // The report entry bears the clock's present moment, and an entry exactly at the cut would
    // stay, so the cut lies one second later.
    EXPECT_EQ(syncWait(journal().pruneBefore(Clock::now().addSecs(1))), 1);
    // The journal is empty by now, so the count must be kept apart from its entries to go on from
    // 2 to 3.
    EXPECT_EQ(syncWait(journal().takeZNumber("biz", "till_1")), 3);
    EXPECT_EQ(syncWait(journal().takeZNumber("other", "till_1")), 1);
}

}  // namespace
