/*
 * Writes and reads the electronic journal, and hands out the running report numbers kept per
 * business and till. An entry goes in with its record as JSON text and gets its sequence number
 * from the database; the read methods select by business, till, shift, kind or receipt and turn
 * rows back into entries through one shared function. Methods that write first wait for a write
 * turn, then get the connection. Results that SQLite keeps per connection are fetched straight
 * after the statement they belong to.
 */
#include "storage/journal_store.h"

#include <QCoreApplication>
#include <string>
#include <string_view>

#include "models/map_fields.h"
#include "storage/database_connection.h"
#include "storage/database_file_problem.h"
#include "storage/database_rows.h"
#include "storage/database_values.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_failure.h"
#include "storage/sqlite_transaction.h"
#include "utils/failure_pattern.h"

namespace {

// The macro marks the text for translation without translating it here. The first placeholder
// takes the database file's path, the second SQLite's message.
const FailurePattern kNotWritten(QT_TRANSLATE_NOOP("Failure",
                                                   "The journal entry was not written to %1: %2"));

void bindOptionalText(SqliteStatement& statement, int index, const std::optional<QString>& text) {
    if (text) {
        statement.bindText(index, text->toStdString());
    } else {
        statement.bindNull(index);
    }
}

// A list of texts as one bound parameter, read in the SQL with json_each: the SQL text stays
// the same whatever the list holds.
std::string listParameter(const QStringList& texts) {
    // Two texts A and B become ["A","B"], and an empty list becomes [], for which json_each gives
    // no rows.
    JsonMap list = JsonMap::array();
    for (const QString& text : texts) {
        list.push_back(text.toStdString());
    }
    return list.dump();
}

// Needs a row with the table's full set of columns, which is why the queries below select *. Till,
// shift and receipt may be null.
JournalRow journalRowOf(const JsonMap& row) {
    using namespace MapFields;
    JournalRow entry;
    entry.sequence = DatabaseValues::toInteger(valueOrNull(row, "sequence"), "sequence");
    entry.kind = text(row, "kind");
    entry.businessId = text(row, "business_id");
    entry.tillId = optionalText(row, "till_id");
    entry.shiftId = optionalText(row, "shift_id");
    entry.staffId = text(row, "staff_id");
    entry.staffName = text(row, "staff_name");
    entry.receiptNumber = optionalText(row, "receipt_number");
    entry.record = JsonMap::parse(text(row, "record_json").toStdString());
    entry.recordedAt = optionalTimestamp(row, "recorded_at").value_or(Timestamp());
    return entry;
}

}  // namespace

JournalStore::JournalStore(DatabaseConnection& database) : m_database(database) {}

QCoro::Task<std::int64_t> JournalStore::append(JournalRow row) {
    co_await m_database.writeTurn();
    SqliteConnection* connection = co_await m_database.connection();
    // The sequence is left out so that the database assigns it. The sequence and recordedAt of the
    // row passed in are not used.
    SqliteStatementUse insert = connection->prepare(
        "INSERT INTO journal (kind, business_id, till_id, shift_id, staff_id, staff_name, "
        "receipt_number, record_json, recorded_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert->bindText(1, row.kind.toStdString());
    insert->bindText(2, row.businessId.toStdString());
    bindOptionalText(*insert, 3, row.tillId);
    bindOptionalText(*insert, 4, row.shiftId);
    insert->bindText(5, row.staffId.toStdString());
    insert->bindText(6, row.staffName.toStdString());
    bindOptionalText(*insert, 7, row.receiptNumber);
    insert->bindText(8, row.record.dump());
    insert->bindText(9, DatabaseRows::timestampNow());
    try {
        insert->step();
    } catch (const SqliteFailure& failure) {
        // The extended code is carried over, so a caller can still tell one kind of failure from
        // another; just the message gains the file and the context. Failures while preparing or
        // binding pass through unchanged.
        throw SqliteFailure(
            failure.extendedCode(),
            kNotWritten.arg(DatabaseFileProblem::pathOf(*connection), failure.message()));
    }
    // The value belongs to the connection and changes with its next insert. There is no co_await
    // between the insert and this query, so no other coroutine on this thread can slip one in.
    SqliteStatementUse last = connection->prepare("SELECT last_insert_rowid()");
    last->step();
    co_return last->columnInteger(0);
}

QCoro::Task<std::vector<JournalRow>> JournalStore::shiftRows(QString businessId,
                                                             std::optional<QString> tillId,
                                                             QStringList shiftIds,
                                                             QStringList kinds) {
    SqliteConnection* connection = co_await m_database.connection();
    // Without a till the first test is true for any row. Shifts have no such way out: an empty
    // list matches nothing, and entries without a shift are left out.
    SqliteStatementUse select = connection->prepare(
        "SELECT * FROM journal WHERE business_id = ? AND (? IS NULL OR till_id = ?) "
        "AND shift_id IN (SELECT value FROM json_each(?)) "
        "AND (? = 0 OR kind IN (SELECT value FROM json_each(?))) ORDER BY sequence");
    select->bindText(1, businessId.toStdString());
    bindOptionalText(*select, 2, tillId);
    // The till is bound twice because each question mark is a parameter of its own.
    bindOptionalText(*select, 3, tillId);
    select->bindText(4, listParameter(shiftIds));
    // The count switches the kind filter. With no kinds it is 0 and any kind passes; with two it
    // is 2 and the list bound next decides.
    select->bindInteger(5, kinds.size());
    select->bindText(6, listParameter(kinds));
    std::vector<JournalRow> rows;
    while (select->step()) {
        rows.push_back(journalRowOf(DatabaseValues::readRow(*select)));
    }
    co_return rows;
}

QCoro::Task<std::optional<JournalRow>> JournalStore::latest(QString businessId, QString tillId,
                                                            QStringList kinds,
                                                            std::optional<QString> receiptNumber) {
    SqliteConnection* connection = co_await m_database.connection();
    // Descending sequence with a limit of one gives the entry written last, whatever the clock
    // said. Unlike in shiftRows, an empty list of kinds finds nothing here, while a missing
    // receipt number lifts that condition.
    SqliteStatementUse select = connection->prepare(
        "SELECT * FROM journal WHERE business_id = ? AND till_id = ? "
        "AND kind IN (SELECT value FROM json_each(?)) "
        "AND (? IS NULL OR receipt_number = ?) ORDER BY sequence DESC LIMIT 1");
    select->bindText(1, businessId.toStdString());
    select->bindText(2, tillId.toStdString());
    select->bindText(3, listParameter(kinds));
    bindOptionalText(*select, 4, receiptNumber);
    bindOptionalText(*select, 5, receiptNumber);
    const std::optional<JsonMap> row = DatabaseValues::readFirstRow(*select);
    if (!row) {
        co_return std::nullopt;
    }
    co_return journalRowOf(*row);
}

QCoro::Task<std::int64_t> JournalStore::pruneBefore(Timestamp moment) {
    co_await m_database.writeTurn();
    SqliteConnection* connection = co_await m_database.connection();
    SqliteStatementUse remove = connection->prepare("DELETE FROM journal WHERE recorded_at < ?");
    // Times are compared as text, so the moment is first put into local ISO form to match the
    // local time that entries carry. An entry recorded exactly at the moment is kept.
    remove->bindText(1, moment.toLocal().toIsoText().toStdString());
    remove->step();
    // Gives the row count of the connection's latest insert, update or delete, so it must follow
    // the delete with no other write between. It is 0 when nothing was old enough.
    SqliteStatementUse changes = connection->prepare("SELECT changes()");
    changes->step();
    co_return changes->columnInteger(0);
}

QCoro::Task<std::int64_t> JournalStore::takeZNumber(QString businessId, QString tillId) {
    co_await m_database.writeTurn();
    SqliteConnection* connection = co_await m_database.connection();
    SqliteTransaction transaction(*connection);
    {
        // The first call for a till inserts 1. Later calls hit the conflict and raise the stored
        // number, so 7 becomes 8. The conflict clause needs a unique key over exactly these two
        // columns.
        SqliteStatementUse upsert = connection->prepare(
            "INSERT INTO z_report_numbers (business_id, till_id, last_number) VALUES (?, ?, 1) "
            "ON CONFLICT (business_id, till_id) DO UPDATE SET last_number = last_number + 1");
        upsert->bindText(1, businessId.toStdString());
        upsert->bindText(2, tillId.toStdString());
        upsert->step();
    }
    std::int64_t number = 0;
    {
        // Reads back the number just set, inside the same transaction, so it is the one this call
        // produced.
        SqliteStatementUse select = connection->prepare(
            "SELECT last_number FROM z_report_numbers WHERE business_id = ? AND till_id = ?");
        select->bindText(1, businessId.toStdString());
        select->bindText(2, tillId.toStdString());
        select->step();
        number = select->columnInteger(0);
    }
    // The number is returned once it is committed, so it counts as used even if the caller then
    // fails, and the next call gives the one after it. Pruning the journal does not touch this
    // counter, which has its own table.
    transaction.commit();
    co_return number;
}
