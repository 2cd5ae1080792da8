#pragma once

#include "utils/failure.h"

struct sqlite3;

// A failed SQLite call. Keeps SQLite's extended result code so that a caller can tell a
// primary-key clash from other faults without reading the message.
class SqliteFailure : public Failure {
public:
    SqliteFailure(int extendedCode, const QString& message);

    // The failure of the last call on the connection, as SQLite describes it.
    static SqliteFailure fromConnection(sqlite3* connection, int resultCode);

    int extendedCode() const { return m_extendedCode; }

private:
    int m_extendedCode;
};
