#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

class AnswerArrival;
class SqliteConnection;

// The terminal's database file and the one connection to it, shared by every store: opened on
// first use, checked, its schema made or brought up to date. It also keeps the write turn: while
// a writer on another thread holds it, the writes of this thread wait for it, so that none
// interleaves with that writer's.
class DatabaseConnection {
public:
    static constexpr const char* kFileName = "ovanta_dorix.db";

    // While it lives, its owner has the write turn; writeTurn() ends once it is gone.
    class HeldTurn {
    public:
        explicit HeldTurn(std::shared_ptr<AnswerArrival> ended);
        ~HeldTurn();
        HeldTurn(const HeldTurn&) = delete;
        HeldTurn& operator=(const HeldTurn&) = delete;

    private:
        std::shared_ptr<AnswerArrival> m_ended;
    };

    // The file lives in the folder; an empty folder means the user's Documents folder.
    explicit DatabaseConnection(QString folder);
    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection&) = delete;
    DatabaseConnection& operator=(const DatabaseConnection&) = delete;

    // Closes the connection, as a restart of the terminal would; the next use opens it again.
    void close();
    // The open connection, opened on first use. A failed open leaves no connection behind, so
    // the next call tries again.
    QCoro::Task<SqliteConnection*> connection();
    // Opens the file now unless it is open: none when it can be used, else why not, naming the
    // file.
    QCoro::Task<std::optional<QString>> checkOpen();

    // Ends once nobody holds the write turn; at once when nobody does. Every write on this
    // thread awaits it first.
    QCoro::Task<> writeTurn();
    bool isTurnHeld() const;
    // Takes the turn. Call it right after writeTurn() has ended, with no await in between, so
    // that nobody else can take it first.
    [[nodiscard]] HeldTurn holdTurn();

private:
    std::unique_ptr<SqliteConnection> _initDatabase() const;
    QString _databasePath() const;

    QString m_folder;
    std::unique_ptr<SqliteConnection> m_connection;
    // Arrives when the holder of the write turn lets go of it; none before the first hold.
    std::shared_ptr<AnswerArrival> m_turnEnded;
};
