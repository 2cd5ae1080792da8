/*
 * Builds the failures reported when the database file cannot be used or a sale cannot be written.
 * A failure to open is looked up by SQLite's primary result code, which gives a reason and an
 * advice to fit into one message pattern. A failed sale is sorted by that same code together with
 * the system's error number. The SqliteFailures made here carry the extended code of their cause,
 * so a caller can still tell the cases apart. No state is kept between calls.
 */
#include "storage/database_file_problem.h"

#include <QDir>
#include <cerrno>

#include <sqlite3.h>

#include "storage/sqlite_connection.h"
#include "utils/failure_pattern.h"

namespace DatabaseFileProblem {

namespace {

// QT_TRANSLATE_NOOP only marks a text for extraction: what is stored here is still the English
// source.
const QString kLeftAsItIs = QStringLiteral(QT_TRANSLATE_NOOP(
    "Failure",
    "The file was left as it is: restore it from a backup or move it away, then start again."));

// Filled in order with the path, the reason, SQLite's own message and the advice.
const FailurePattern kUnusable(QT_TRANSLATE_NOOP("Failure",
                                                 "Cannot use the database file %1: %2 (%3). %4"));
const FailurePattern kNewerVersion(QT_TRANSLATE_NOOP(
    "Failure",
    "Cannot use the database file %1: it was written by a newer version of Ovanta Dorix (database "
    "version %2; this version knows versions up to %3). The file was left as it is: install that "
    "newer version of Ovanta Dorix again."));
const FailurePattern kNoRoom(QT_TRANSLATE_NOOP(
    "Failure",
    "The sale was not saved: there is no room to write the database file %1; the disk is full or "
    "the file has reached its size limit (%2). Free space on that disk, then try again."));
const FailurePattern kNotWritten(QT_TRANSLATE_NOOP(
    "Failure",
    "The sale was not saved: the database file %1 could not be written (%2). Check the disk, then "
    "try again."));

// The two halves of a kUnusable message. The reason follows a colon, so it is a clause without
// capital or full stop; the advice stands as whole sentences.
struct Diagnosis {
    QString reason;
    QString advice;
};

// The low byte of an extended code is its primary code, so one case covers a whole family:
// SQLITE_IOERR_WRITE is 778, and 778 & 0xff is 10, SQLITE_IOERR.
Diagnosis diagnose(int extendedCode) {
    switch (extendedCode & 0xff) {
        case SQLITE_NOTADB:
            return {QStringLiteral(QT_TRANSLATE_NOOP(
                        "Failure",
                        "it is not a database file; another program may have written over it")),
                    kLeftAsItIs};
        case SQLITE_CORRUPT:
            return {QStringLiteral(QT_TRANSLATE_NOOP(
                        "Failure", "it is damaged: part of it is missing or was overwritten")),
                    kLeftAsItIs};
        case SQLITE_FULL:
            return {QStringLiteral(QT_TRANSLATE_NOOP("Failure", "the disk is full")),
                    QStringLiteral(QT_TRANSLATE_NOOP(
                        "Failure", "Free space on that disk, then start again."))};
        // DatabaseConnection also raises SQLITE_READONLY itself, for a file that opened for
        // reading only, and its own text then fills the brackets of the message.
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return {QStringLiteral(QT_TRANSLATE_NOOP(
                        "Failure", "it cannot be opened for reading and writing")),
                    QStringLiteral(QT_TRANSLATE_NOOP(
                        "Failure",
                        "Check that this user may read and write the file and its "
                        "folder, then start again."))};
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return {QStringLiteral(QT_TRANSLATE_NOOP("Failure", "another program is using it")),
                    QStringLiteral(
                        QT_TRANSLATE_NOOP("Failure", "Close that program, then start again."))};
        case SQLITE_IOERR:
            return {
                QStringLiteral(
                    QT_TRANSLATE_NOOP("Failure", "the disk could not be read or written")),
                QStringLiteral(QT_TRANSLATE_NOOP("Failure", "Check the disk, then start again."))};
        // Other codes, such as SQLITE_ERROR from a failed schema statement, get a general reason;
        // SQLite's message in the brackets carries the detail.
        default:
            return {
                QStringLiteral(QT_TRANSLATE_NOOP("Failure", "it could not be made ready for use")),
                QStringLiteral(QT_TRANSLATE_NOOP("Failure", "The file was left as it is."))};
    }
}

// A write refused for want of room: the disk is full, the user's quota is used up, or the
// file has reached the largest size allowed for it.
bool meansNoRoom(int primaryCode, int systemError) {
    // SQLITE_FULL settles it alone, whatever the system's error number is.
    if (primaryCode == SQLITE_FULL) {
        return true;
    }
    // The error number counts only for an I/O error; beside another result code it may be left
    // over from an unrelated call.
    if (primaryCode != SQLITE_IOERR) {
        return false;
    }
#ifdef EDQUOT
    // Not every platform defines EDQUOT, hence the guard around this test.
    if (systemError == EDQUOT) {
        return true;
    }
#endif
    return systemError == ENOSPC || systemError == EFBIG;
}

}  // namespace

SqliteFailure unusable(const QString& path, const SqliteFailure& cause) {
    const Diagnosis diagnosis = diagnose(cause.extendedCode());
    return SqliteFailure(cause.extendedCode(),
                         kUnusable.arg(path, diagnosis.reason, cause.message(), diagnosis.advice));
}

// A plain Failure, as SQLite itself reported no error. The handler in
// DatabaseConnection::_initDatabase catches SqliteFailure only, so this message is not wrapped in
// a kUnusable one.
Failure newerVersion(const QString& path, int fileVersion, int knownVersion) {
    return Failure(
        kNewerVersion.arg(path, QString::number(fileVersion), QString::number(knownVersion)));
}

SqliteFailure saleNotSaved(const QString& path, const SqliteFailure& cause, int systemError) {
    const int primaryCode = cause.extendedCode() & 0xff;
    // Tested before the general I/O case, since a full disk can also show up as SQLITE_IOERR: with
    // ENOSPC it ends here, with EIO it goes on to kNotWritten.
    if (meansNoRoom(primaryCode, systemError)) {
        return SqliteFailure(cause.extendedCode(), kNoRoom.arg(path, cause.message()));
    }
    if (primaryCode == SQLITE_IOERR) {
        return SqliteFailure(cause.extendedCode(), kNotWritten.arg(path, cause.message()));
    }
    // A constraint failure, for instance, keeps its own message, as the disk is not to blame.
    return cause;
}

QString pathOf(const SqliteConnection& connection) {
    // SQLite may give null or an empty name for a database without a file, such as one in memory;
    // the path is then empty.
    const char* name = sqlite3_db_filename(connection.handle(), "main");
    return QDir::toNativeSeparators(QString::fromUtf8(name ? name : ""));
}

}  // namespace DatabaseFileProblem
