#pragma once

class SqliteConnection;

// For its life, the connection's commits do not wait for the disk: with the write-ahead log a
// commit then reaches the disk with the next one that waits, or with the next checkpoint, and
// a power cut can lose it but never spoil the file. With the rollback journal nothing is
// relaxed, as a cut there could spoil the file.
class UnflushedWrite {
public:
    explicit UnflushedWrite(SqliteConnection& connection);
    ~UnflushedWrite();
    UnflushedWrite(const UnflushedWrite&) = delete;
    UnflushedWrite& operator=(const UnflushedWrite&) = delete;

private:
    SqliteConnection& m_connection;
    bool m_relaxed = false;
};
