#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "storage/journal_row.h"
#include "utils/timestamp.h"

class DatabaseConnection;

// The electronic journal ("journal"): entries are appended in order and never changed; entries
// older than the keeping time are pruned. Beside it, the Z report numbers of each till.
class JournalStore {
public:
    explicit JournalStore(DatabaseConnection& database);
    JournalStore(const JournalStore&) = delete;
    JournalStore& operator=(const JournalStore&) = delete;

    // Writes the row, dated now, and gives its sequence number. A disk that refuses it fails
    // with a message naming the file.
    QCoro::Task<std::int64_t> append(JournalRow row);
    // The entries of the till's shifts (of any till when none is named), of any of the kinds
    // (every kind when empty), in the order they were written.
    QCoro::Task<std::vector<JournalRow>> shiftRows(QString businessId,
                                                   std::optional<QString> tillId,
                                                   QStringList shiftIds, QStringList kinds);
    // The till's newest entry of one of the kinds; with a receipt number, the newest about it.
    QCoro::Task<std::optional<JournalRow>> latest(QString businessId, QString tillId,
                                                  QStringList kinds,
                                                  std::optional<QString> receiptNumber);
    // Deletes the entries written before the moment; gives how many went.
    QCoro::Task<std::int64_t> pruneBefore(Timestamp moment);
    // Takes the till's next Z report number: one more than the last, 1 for the first. A number
    // taken is never given again, even when its report is never written.
    QCoro::Task<std::int64_t> takeZNumber(QString businessId, QString tillId);

private:
    DatabaseConnection& m_database;
};
