/*
 * Checks that the preferences store keeps texts and flags in a JSON file across reopening, and
 * what it does when that file is damaged or cannot be used. A damaged file is moved aside and the
 * store starts empty, but if it cannot be read or moved the constructor throws and leaves it
 * untouched. A save that fails must not change the values in memory either. The fixture gives each
 * test its own temporary folder and helpers to write the file, read it back and list the copies
 * moved aside.
 */
#include "platform/preferences_store.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTime>
#include <functional>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/preference_keys.h"
#include "support/mock_clock.h"
#include "support/qt_printers.h"
#include "utils/failure.h"

namespace {

class PreferencesStoreTest : public ::testing::Test {
protected:
    // The prefs folder does not exist at first, so tests that start without writeFile also rely on
    // the store creating it.
    QString path() const { return m_dir.filePath("prefs/preferences.json"); }

    void writeFile(const QByteArray& bytes) const {
        QDir().mkpath(m_dir.filePath("prefs"));
        QFile file(path());
        // A failed ASSERT leaves only this helper; the calling test carries on with the failure
        // recorded.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The file's bytes; a folder in its place reads as its name.
    QByteArray contents() const {
        QFile file(path());
        if (QFileInfo(path()).isDir()) {
            return "<folder>";
        }
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList asideFiles() const {
        return QDir(m_dir.filePath("prefs"))
            .entryList({"preferences.json.unreadable-*"}, QDir::Files);
    }

    QTemporaryDir m_dir;
};

TEST_F(PreferencesStoreTest, RoundTripKeepsTextsAndFlagsApart) {
    {
        // The inner scope destroys this store before the file is reopened, so the later checks see
        // only what reached the disk.
        PreferencesStore store(path());
        EXPECT_FALSE(store.getString(PreferenceKeys::shiftId).has_value());
        store.setString(PreferenceKeys::shiftId, "shift-42");
        store.setBool(PreferenceKeys::dualScreen, true);
        store.setString(PreferenceKeys::staff, R"({"id":"s1","full_name":"Ada"})");
        EXPECT_EQ(store.getString(PreferenceKeys::shiftId), QString("shift-42"));
        // Asking for a key as the other type gives no value instead of a converted one.
        EXPECT_FALSE(store.getBool(PreferenceKeys::shiftId).has_value());
        EXPECT_FALSE(store.getString(PreferenceKeys::dualScreen).has_value());
        store.remove(PreferenceKeys::shiftId);
        EXPECT_FALSE(store.containsKey(PreferenceKeys::shiftId));
    }
    const PreferencesStore reopened(path());
    EXPECT_FALSE(reopened.containsKey(PreferenceKeys::shiftId));
    EXPECT_EQ(reopened.getBool(PreferenceKeys::dualScreen), true);
    EXPECT_EQ(reopened.getString(PreferenceKeys::staff),
              QString(R"({"id":"s1","full_name":"Ada"})"));
}

TEST_F(PreferencesStoreTest, FileIsOwnerOnlyAndLeavesNoTemporaryFiles) {
    PreferencesStore store(path());
    store.setString(PreferenceKeys::tillId, "t1");
    store.setString(PreferenceKeys::tillName, "Till 1");
    struct stat info {};
    ASSERT_EQ(::stat(path().toLocal8Bit().constData(), &info), 0);
    // The mask keeps only the permission bits; 0600 lets the owner read and write and gives nobody
    // else access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(QDir(m_dir.filePath("prefs")).entryList(QDir::Files),
              QStringList{"preferences.json"});
}

TEST_F(PreferencesStoreTest, FailedWriteThrowsAndKeepsTheStoreAsItWas) {
    PreferencesStore store(path());
    store.setString(PreferenceKeys::tillId, "t1");
    // A folder where the file should be makes every save fail.
    QFile::remove(path());
    // mkpath cannot create a folder where a file stands, so the file has to be removed first.
    ASSERT_TRUE(QDir().mkpath(path()));
    EXPECT_THROW(store.setString(PreferenceKeys::tillId, "t2"), Failure);
    // The rejected "t2" must not linger in memory, or the store would disagree with what was last
    // saved.
    EXPECT_EQ(store.getString(PreferenceKeys::tillId), QString("t1"));
}

TEST_F(PreferencesStoreTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // The last two are valid JSON but still count as unreadable: one holds a number as a value,
    // the other has a list at the top.
    const QByteArray unreadable[] = {
        R"({"dorix_shift_id": "s1", "dorix_till)",  // truncated
        "not json at all",
        R"({"dorix_shift_id": 42})",
        R"(["dorix_shift_id"])",
    };
    for (const QByteArray& bytes : unreadable) {
        // The rows share one folder, so copies left by the previous row are removed to keep the
        // count of one below meaningful.
        for (const QString& old : asideFiles()) {
            QFile::remove(m_dir.filePath("prefs/" + old));
        }
        writeFile(bytes);
        // The message is printed while the store opens, so capturing has to begin before the
        // constructor runs.
        testing::internal::CaptureStderr();
        PreferencesStore store(path());
        const std::string console = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(store.containsKey(PreferenceKeys::shiftId)) << bytes.constData();
        EXPECT_NE(console.find("[PREFS]"), std::string::npos);
        // This has to be an ASSERT, because the next line takes the first entry.
        ASSERT_EQ(asideFiles().size(), 1) << bytes.constData();
        QFile aside(m_dir.filePath("prefs/" + asideFiles()[0]));
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), bytes);
        // After the move the store must be usable again, which a second store reading the saved
        // value confirms.
        store.setString(PreferenceKeys::shiftId, "fresh");
        EXPECT_EQ(PreferencesStore(path()).getString(PreferenceKeys::shiftId), QString("fresh"));
    }
}

// A file that cannot be read or moved aside may hold the session: the store refuses to start
// and the file keeps every byte.
TEST_F(PreferencesStoreTest, FileThatCannotBeReadOrMovedAsideStopsTheStoreAndIsKept) {
    // The aside name carries the time, so a fixed clock of 09:30 on 1 May 2024 makes it
    // predictable as 20240501-093000-000.
    MockClock::install(QDateTime(QDate(2024, 5, 1), QTime(9, 30)));
    const QString takenAside = path() + ".unreadable-20240501-093000-000";
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder in its place", [&] { QDir().mkpath(path() + "/inside"); }, "Cannot read"},
        {"not JSON, aside name taken",
         [&] {
             writeFile("{broken");
             // A folder already holding the aside name blocks the move.
             QDir().mkpath(takenAside);
         },
         "cannot be moved aside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first row leaves a folder where the second needs to write a file, so each row starts
        // from nothing.
        QDir(m_dir.filePath("prefs")).removeRecursively();
        c.arrange();
        // For the folder case this is the marker "<folder>", so the comparison below shows that it
        // is still a folder.
        const QByteArray before = contents();
        try {
            PreferencesStore store(path());
            ADD_FAILURE() << "the store opened";
        } catch (const Failure& failure) {
            EXPECT_TRUE(failure.message().contains(path())) << failure.message().toStdString();
            EXPECT_TRUE(failure.message().contains(c.reason)) << failure.message().toStdString();
        }
        EXPECT_EQ(contents(), before);
        EXPECT_TRUE(QFileInfo::exists(path()));
    }
    MockClock::uninstall();
}

TEST_F(PreferencesStoreTest, FileWithoutReadPermissionStopsTheStoreAndIsKept) {
    // Root can read the file whatever its permissions, so the store would open and the test would
    // fail.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root";
    }
    writeFile(R"({"dorix_cached_credentials":"{}"})");
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::WriteOwner));
    EXPECT_THROW(PreferencesStore{path()}, Failure);
    // Read permission has to come back first, since contents() returns empty bytes for a file it
    // cannot open.
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(contents(), R"({"dorix_cached_credentials":"{}"})");
}

}  // namespace
