/*
 * Puts unusable database files in the service's way and checks that opening reports the problem,
 * that a later operation fails with the same text, and that the bytes on disk stay as they were.
 * The fixture supplies the folder, the service behind db() and restart(), which has to follow a
 * change of the file's contents so that the service meets the new bytes. Permission cases run as
 * root need a second user, so a forked child takes on that user's ids, opens the database and
 * sends its finding back through a pipe.
 */
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <exception>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "storage/database_schema.h"
#include "storage/database_service.h"
#include "support/database_fixture.h"
#include "support/database_raw_file.h"
#include "support/database_wait.h"

namespace {

using ::testing::StartsWith;

// A failed open is recorded with EXPECT, because ASSERT needs a function returning void; the
// caller then gets an empty array.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// A failed ASSERT leaves only this helper, so the calling test still carries on, though it is
// marked as failed.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated. Each byte is the
// low eight bits of one generator output.
QByteArray garbage(int size) {
    std::mt19937 generator(20240501);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(generator());
    }
    return bytes;
}

// The permission bits of the file.
mode_t modeOf(const QString& path) {
    // Zeroed first, so a failed stat yields mode 0. The mask drops the file type: a regular file's
    // 0100600 becomes 0600.
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status.st_mode & 0777;
}

// A user without any privilege: root writes any file whatever its permissions.
const passwd* unprivilegedUser() {
    // Null when the system has no such user. The entry belongs to the C library and a later lookup
    // may overwrite it, so it must not be freed.
    return ::getpwnam("nobody");
}

// The database's own check at start, run in a child process as that user: the problem it
// found, "opened" when it found none.
std::string checkOpenAs(const passwd& user, const QString& folder) {
    int answer[2];
    if (::pipe(answer) != 0) {
        return "no pipe";
    }
    // Objects waiting for deleteLater are destroyed here, before the fork, so that the child does
    // not inherit their pending deletions in its copy of the event queue.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(answer[0]);
        // Stays the answer if either id change fails. The group must change first: once the user
        // id is given up, the process no longer has the right to change its group.
        std::string found = "could not become " + std::string(user.pw_name);
        if (::setgid(user.pw_gid) == 0 && ::setuid(user.pw_uid) == 0) {
            try {
                // Built only after the switch, so the file is opened with the other user's rights.
                DatabaseService database(folder);
                const std::optional<QString> problem = syncWait(database.checkOpen());
                found = problem ? problem->toStdString() : "opened";
            } catch (const std::exception& failure) {
                // An exception cannot cross into the parent process, so its text travels as the
                // answer.
                found = failure.what();
            }
        }
        // The child must end with _exit: returning would run the rest of the tests a second time,
        // and a plain exit would run handlers inherited from the parent.
        const ssize_t written = ::write(answer[1], found.data(), found.size());
        ::_exit(written == static_cast<ssize_t>(found.size()) ? 0 : 1);
    }
    ::close(answer[1]);
    std::string found;
    char buffer[512];
    // Reads until the end of the pipe, which comes once the child is gone, because the parent has
    // closed its own writing end. The chunks carry no terminator, so each is appended by its
    // length.
    for (ssize_t got = 0; (got = ::read(answer[0], buffer, sizeof buffer)) > 0;) {
        found.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(answer[0]);
    // Waiting comes after reading, as a child blocked on a full pipe would never exit. It also
    // clears away the finished process.
    int status = 0;
    ::waitpid(child, &status, 0);
    return found;
}

class DatabaseUnusableFileTest : public DatabaseFixture {
protected:
    // A closed file of this terminal holding one queued sale and a few cached products.
    QByteArray healthyFile() {
        // The 200 rows make the file larger than 8192 bytes, which the test of damaged files
        // requires before it cuts the file in half.
        std::vector<JsonMap> products;
        for (int index = 0; index < 200; ++index) {
            products.push_back({{"id", "p" + std::to_string(index)}, {"name", "Rice"}});
        }
        syncWait(db().cacheProducts("biz", products));
        syncWait(db().saveOfflineSale({{"id", "s1"},
                                       {"business_id", "biz"},
                                       {"items_json", "[]"},
                                       {"subtotal", 1.0},
                                       {"total", 1.0},
                                       {"amount_paid", 1.0}}));
        // Until the database is closed, recent writes may still sit in the -wal file, and the main
        // file's bytes alone would lack them.
        restart();
        return bytesOf(databasePath());
    }
};

// The file is kept byte for byte, and the failure names it and says what is wrong in words a
// shop's IT person can act on; every operation fails the same way until the file is fixed.
TEST_F(DatabaseUnusableFileTest, FileThatIsNoDatabaseOfThisTerminalIsRefusedAndKept) {
    const QByteArray healthy = healthyFile();
    ASSERT_GT(healthy.size(), 8192);
    // Raises the version in the real file and takes a copy. The raw connection is a temporary,
    // gone at the end of its statement, so the file is read after it has closed. The healthy bytes
    // were copied earlier and keep the old version.
    const auto newerVersion = [&] {
        DatabaseRawFile(databasePath())
            .exec("PRAGMA user_version = " + std::to_string(DatabaseSchema::kVersion + 1));
        return bytesOf(databasePath());
    }();
    struct Case {
        const char* name;
        QByteArray bytes;
        std::string reason;
    };
    // Garbage lacks SQLite's opening signature, while the first 60 bytes of a healthy file keep it
    // but stop short of the 100-byte header. The two are therefore expected to give different
    // reasons.
    const std::vector<Case> cases = {
        {"garbage bytes", garbage(16384), "it is not a database file"},
        {"cut inside its header", healthy.left(60), "it is damaged"},
        {"cut in half", healthy.left(healthy.size() / 2), "it is damaged"},
        {"newer schema version", newerVersion,
         "it was written by a newer version of Ovanta Dorix (database version " +
             std::to_string(DatabaseSchema::kVersion + 1) + "; this version knows versions up to " +
             std::to_string(DatabaseSchema::kVersion) + ")"},
    };
    const std::string prefix =
        "Cannot use the database file " + databasePath().toStdString() + ": ";
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        writeBytes(databasePath(), test.bytes);
        restart();

        const std::optional<QString> problem = syncWait(db().checkOpen());

        ASSERT_TRUE(problem.has_value());
        EXPECT_THAT(problem->toStdString(), StartsWith(prefix + test.reason));
        // The later operation must repeat the whole text of the check, not just its beginning.
        EXPECT_EQ(failureOf(db().getUnsyncedCount()), *problem);
        // Compared inside EXPECT_TRUE so that a mismatch does not print thousands of bytes.
        EXPECT_TRUE(bytesOf(databasePath()) == test.bytes);
    }

    // With the good bytes back, the one queued sale is there again, so the refusals left nothing
    // behind that blocks a repaired file.
    writeBytes(databasePath(), healthy);
    restart();
    EXPECT_EQ(syncWait(db().checkOpen()), std::nullopt);
    EXPECT_EQ(syncWait(db().getUnsyncedCount()), 1);
}

// The file holds customers' names and phone numbers.
TEST_F(DatabaseUnusableFileTest, NewFileIsForItsOwnerAlone) {
    ASSERT_EQ(syncWait(db().checkOpen()), std::nullopt);
    syncWait(db().saveOfflineSale({{"id", "s1"},
                                   {"business_id", "biz"},
                                   {"customer_name", "Ada Obi"},
                                   {"customer_phone", "08031234567"},
                                   {"items_json", "[]"},
                                   {"subtotal", 1.0},
                                   {"total", 1.0},
                                   {"amount_paid", 1.0}}));
    EXPECT_EQ(modeOf(databasePath()), 0600U);
    // Recent writes go to the -wal file first, so it holds the same customer data and needs the
    // same mode.
    EXPECT_EQ(modeOf(databasePath() + QStringLiteral("-wal")), 0600U);
}

// SQLite opens a file it may only read without a word; the start stops on it instead.
TEST_F(DatabaseUnusableFileTest, FileThisUserMayNotWriteIsRefusedAtTheStart) {
    const passwd* other = unprivilegedUser();
    // Root is not held back by permission bits, so as root the check has to run in a child under
    // the other user.
    const bool asRoot = ::geteuid() == 0;
    if (asRoot && other == nullptr) {
        GTEST_SKIP() << "run as root without a user \"nobody\": root writes any file";
    }
    healthyFile();
    const std::string refused = "Cannot use the database file " + databasePath().toStdString() +
                                ": it cannot be opened for reading and writing";
    // Write-protected by its owner.
    if (asRoot) {
        // The owner is an unprivileged user, who may use the folder.
        ASSERT_EQ(::chmod(QFile::encodeName(m_folder.path()).constData(), 0777), 0);
        // Handing the file to the other user makes 0444 a write protection by its own owner. The
        // open folder ensures that the refusal comes from the file's mode and not from the
        // folder's.
        ASSERT_EQ(
            ::chown(QFile::encodeName(databasePath()).constData(), other->pw_uid, other->pw_gid),
            0);
        ASSERT_EQ(::chmod(QFile::encodeName(databasePath()).constData(), 0444), 0);
        EXPECT_THAT(checkOpenAs(*other, m_folder.path()), StartsWith(refused));
    } else {
        ASSERT_EQ(::chmod(QFile::encodeName(databasePath()).constData(), 0444), 0);
        const std::optional<QString> problem = syncWait(db().checkOpen());
        ASSERT_TRUE(problem.has_value());
        EXPECT_THAT(problem->toStdString(), StartsWith(refused));
        EXPECT_EQ(failureOf(db().getUnsyncedCount()), *problem);
    }

    // Owned by root, opened by another user.
    if (!asRoot) {
        // Skipping here marks the test as skipped only if the checks above passed; a failure among
        // them still counts.
        GTEST_SKIP() << "the write-protected file was refused; a file owned by root under "
                        "another user needs the test to run as root to arrange";
    }
    ASSERT_EQ(::chown(QFile::encodeName(databasePath()).constData(), 0, 0), 0);
    // Under 0644 the other user gets only the read bit meant for strangers, while root keeps
    // writing.
    ASSERT_EQ(::chmod(QFile::encodeName(databasePath()).constData(), 0644), 0);
    EXPECT_THAT(checkOpenAs(*other, m_folder.path()), StartsWith(refused));
    // Its owner may use it, as before.
    EXPECT_EQ(syncWait(db().checkOpen()), std::nullopt);
}

}  // namespace
