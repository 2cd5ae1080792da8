#include "storage/database_connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <utility>

#include <sqlite3.h>

#include "storage/database_file_problem.h"
#include "storage/database_schema.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_failure.h"
#include "utils/answer_arrival.h"
#include "utils/failure.h"
#include "utils/failure_pattern.h"
#include "utils/log_categories.h"

namespace {

const FailurePattern kNoDocumentsFolder(
    QT_TRANSLATE_NOOP("Failure", "The Documents folder is not available: %1"));

// The file holds customers' names and phone numbers: a new one is for this user alone. SQLite
// gives its log and shared-memory files the file's own permissions.
void createForOwnerOnly(const QString& path) {
    if (QFileInfo::exists(path)) {
        return;
    }
    QFile file(path);
    // A file that cannot be made here is reported by SQLite's own open, naming the reason.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.close();
    }
}

}  // namespace

DatabaseConnection::HeldTurn::HeldTurn(std::shared_ptr<AnswerArrival> ended)
    : m_ended(std::move(ended)) {}

DatabaseConnection::HeldTurn::~HeldTurn() {
    m_ended->arrive();
}

DatabaseConnection::DatabaseConnection(QString folder) : m_folder(std::move(folder)) {}

DatabaseConnection::~DatabaseConnection() = default;

void DatabaseConnection::close() {
    m_connection.reset();
}

QCoro::Task<SqliteConnection*> DatabaseConnection::connection() {
    if (!m_connection) {
        try {
            m_connection = _initDatabase();
        } catch (const Failure& failure) {
            qCWarning(databaseLog).noquote().nospace()
                << "Could not open the database: " << failure.message();
            throw;
        }
    }
    co_return m_connection.get();
}

QString DatabaseConnection::_databasePath() const {
    const QString folder = m_folder.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                               : m_folder;
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        throw Failure(kNoDocumentsFolder.arg(folder));
    }
    return QDir::toNativeSeparators(QDir(folder).filePath(QString::fromLatin1(kFileName)));
}

std::unique_ptr<SqliteConnection> DatabaseConnection::_initDatabase() const {
    const QString path = _databasePath();
    createForOwnerOnly(path);
    try {
        auto connection = std::make_unique<SqliteConnection>(path);
        // SQLite quietly opens a file it cannot write for reading only; every sale queued on it
        // would fail the moment the network drops.
        if (connection->isReadOnly()) {
            throw SqliteFailure(SQLITE_READONLY,
                                QStringLiteral(QT_TRANSLATE_NOOP(
                                    "Failure", "this user may read the file but not write it")));
        }
        connection->execute("PRAGMA busy_timeout = 5000");
        connection->execute("PRAGMA foreign_keys = ON");
        // A committed sale must survive a power cut: every commit waits for the disk.
        connection->execute("PRAGMA synchronous = FULL");
        if (DatabaseSchema::prepare(*connection) == DatabaseSchema::Step::Newer) {
            throw DatabaseFileProblem::newerVersion(path, DatabaseSchema::fileVersion(*connection),
                                                    DatabaseSchema::kVersion);
        }
        // Switched after the schema step, so that a failed upgrade leaves the file untouched.
        SqliteStatementUse journal = connection->prepare("PRAGMA journal_mode = WAL");
        if (!journal->step() || journal->columnText(0) != "wal") {
            qCWarning(databaseLog).noquote().nospace()
                << "Write-ahead log not available; using the rollback journal";
        }
        return connection;
    } catch (const SqliteFailure& failure) {
        throw DatabaseFileProblem::unusable(path, failure);
    }
}

QCoro::Task<std::optional<QString>> DatabaseConnection::checkOpen() {
    try {
        co_await connection();
    } catch (const Failure& failure) {
        co_return failure.message();
    }
    co_return std::nullopt;
}

QCoro::Task<> DatabaseConnection::writeTurn() {
    while (isTurnHeld()) {
        const std::shared_ptr<AnswerArrival> held = m_turnEnded;
        // Named before the await: GCC 12 mishandles temporaries in a co_await.
        AnswerArrival::Wait ended = held->upTo(std::nullopt);
        co_await ended;
    }
}

bool DatabaseConnection::isTurnHeld() const {
    return m_turnEnded && !m_turnEnded->hasArrived();
}

DatabaseConnection::HeldTurn DatabaseConnection::holdTurn() {
    m_turnEnded = std::make_shared<AnswerArrival>();
    return HeldTurn(m_turnEnded);
}
