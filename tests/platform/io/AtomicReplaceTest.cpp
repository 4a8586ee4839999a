/*
 * Checks that replacing a file either leaves the old content or puts the new content in place,
 * optionally keeping the previous version as ".bak". Each test works in its own temporary folder
 * and looks at three things afterwards: the target, the backup and any stray files. FileFaults
 * makes a chosen write, sync or rename fail, which shows the state after each step of the
 * replacement. The last test covers the reading side, which chooses between target and backup.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/AtomicFile.h"
#include "platform/io/FileFaults.h"
#include "platform/io/FileSystem.h"

namespace platform {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

class AtomicReplaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a writable string; the finished name is
        // then used as the root.
        std::string pattern = (std::filesystem::temp_directory_path() / "morvane-atomic-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        m_target = (m_root / "db.dat").string();
    }
    void TearDown() override {
        // A failed ASSERT leaves a test early, possibly with faults still armed, so they are
        // cleared here before the next test.
        FileFaults::Reset();
        std::filesystem::remove_all(m_root);
    }
    // A missing file reads as nullopt and an empty one as "", and the tests rely on the
    // difference.
    std::optional<std::string> Main() const { return FileSystem::ReadAllText(m_target); }
    std::optional<std::string> Backup() const { return FileSystem::ReadAllText(m_target + ".bak"); }
    // Names in the folder other than the target and its backup: leftovers.
    std::vector<std::string> Strays() const {
        std::vector<std::string> strays;
        for (const auto& entry : std::filesystem::directory_iterator(m_root)) {
            const std::string name = entry.path().filename().string();
            if (name != "db.dat" && name != "db.dat.bak") strays.push_back(name);
        }
        return strays;
    }

    std::filesystem::path m_root;
    std::string m_target;
};

TEST_F(AtomicReplaceTest, CreatesAndReplacesWithoutLeftovers) {
    // Starts with old text to show that a successful call clears the error.
    std::string error = "stale";
    ASSERT_TRUE(AtomicReplace(m_target, "one", {}, &error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(Main(), "one");
    ASSERT_TRUE(AtomicReplace(m_target, Bytes("second version")));
    EXPECT_EQ(Main(), "second version");
    ASSERT_TRUE(AtomicReplace(m_target, ""));
    EXPECT_EQ(Main(), "");
    EXPECT_EQ(Backup(), std::nullopt);  // no backup unless asked
    EXPECT_TRUE(Strays().empty());
}

TEST_F(AtomicReplaceTest, KeepsThePreviousVersionAsBackup) {
    const AtomicReplaceOptions keep{.keepBackup = true};
    ASSERT_TRUE(AtomicReplace(m_target, "v1", keep));
    EXPECT_EQ(Backup(), std::nullopt);  // nothing to keep yet
    ASSERT_TRUE(AtomicReplace(m_target, "v2", keep));
    EXPECT_EQ(Main(), "v2");
    EXPECT_EQ(Backup(), "v1");
    ASSERT_TRUE(AtomicReplace(m_target, "v3", keep));
    EXPECT_EQ(Main(), "v3");
    EXPECT_EQ(Backup(), "v2");
    EXPECT_TRUE(Strays().empty());
    // The backup is its own file: replacing the target again leaves it whole.
    ASSERT_TRUE(AtomicReplace(m_target, "v4"));
    // The last call did not ask for a backup, so the existing one stays at v2 and does not become
    // v3.
    EXPECT_EQ(Backup(), "v2");
}

TEST_F(AtomicReplaceTest, AnEmptyVersionIsNotShadowedByTheBackup) {
    const AtomicReplaceOptions keep{.keepBackup = true};
    ASSERT_TRUE(AtomicReplace(m_target, "v1", keep));
    ASSERT_TRUE(AtomicReplace(m_target, "v2", keep));
    ASSERT_TRUE(AtomicReplace(m_target, "", keep));
    // ReadWithBackup prefers a non-empty backup to an empty target. Had v1 stayed as the backup,
    // the deliberately empty version would read back as v1, so writing an empty version with
    // keepBackup must remove the backup.
    EXPECT_EQ(Backup(), std::nullopt);
    const BackupRead read = ReadWithBackup(m_target);
    EXPECT_EQ(read.source, ReadSource::Main);
    // The bytes are present but empty, which differs from nullopt, the result when neither file
    // exists.
    EXPECT_EQ(read.bytes, std::vector<std::uint8_t>{});
}

TEST_F(AtomicReplaceTest, KeepsTheTargetsPermissions) {
    ASSERT_TRUE(AtomicReplace(m_target, "v1"));
    // The new content arrives in another file that is renamed over the target, so the mode has to
    // be carried over explicitly.
    ASSERT_EQ(::chmod(m_target.c_str(), 0600), 0);
    ASSERT_TRUE(AtomicReplace(m_target, "v2"));
    struct stat st {};
    ASSERT_EQ(::stat(m_target.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(AtomicReplaceTest, RefusesAFolderAndAMissingFolder) {
    std::string error;
    EXPECT_FALSE(AtomicReplace(m_root, "x", {}, &error));
    EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
    EXPECT_FALSE(AtomicReplace(m_root / "missing" / "db.dat", "x", {}, &error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    // This also shows that the missing folder was not created, since it would be listed as a
    // stray.
    EXPECT_TRUE(Strays().empty());
}

TEST_F(AtomicReplaceTest, InjectedFailuresKeepTheOldVersionAndLeaveNoTemporary) {
    struct Case {
        const char* name;
        FileOperation operation;
        // Counts from 1 among the calls of this operation made after the fault is armed.
        int nth;
        bool keepBackup;
        std::size_t writeLimit;  // 0: whole writes
        const char* main;        // content of the target afterwards
        const char* backup;      // content of the backup afterwards, nullptr: none
        const char* reason;      // part of the error text
    };
    // The cases follow the order of steps. The new content is written and synced first, so
    // failures there leave the backup at "older". With a backup, rename 1 puts the backup in place
    // and rename 2 switches the target; if the second fails, both files hold "old". Sync 1 is the
    // file and sync 2 the folder. For the short write, 11 bytes at 4 a call take writes of 4, 4
    // and 3, so the third is the last.
    const Case cases[] = {
        {"first write", FileOperation::Write, 1, false, 0, "old", nullptr, "Could not write"},
        {"a later short write", FileOperation::Write, 3, false, 4, "old", nullptr, "Could not write"},
        {"file sync", FileOperation::Sync, 1, false, 0, "old", nullptr, "Could not sync"},
        {"rename", FileOperation::Rename, 1, false, 0, "old", nullptr,
         "Could not rename the temporary file over"},
        {"write, with backup", FileOperation::Write, 1, true, 0, "old", "older", "Could not write"},
        {"file sync, with backup", FileOperation::Sync, 1, true, 0, "old", "older", "Could not sync"},
        {"backup rename", FileOperation::Rename, 1, true, 0, "old", "older", "Could not keep the backup"},
        {"rename, with backup", FileOperation::Rename, 2, true, 0, "old", "old",
         "Could not rename the temporary file over"},
        // After the switch only durability is in doubt: the new version is in place.
        {"folder sync", FileOperation::Sync, 2, false, 0, "new content", nullptr,
         "could not sync the folder"},
        {"folder sync, with backup", FileOperation::Sync, 2, true, 0, "new content", "old",
         "could not sync the folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left a backup or new content, so each case starts from an
        // empty folder.
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
        // Two versions are written, so that a backup already exists and the test can tell whether
        // the failing call touched it.
        if (c.keepBackup) {
            ASSERT_TRUE(AtomicReplace(m_target, "older"));
        }
        ASSERT_TRUE(AtomicReplace(m_target, "old", {.keepBackup = c.keepBackup}));
        if (c.keepBackup) {
            ASSERT_EQ(Backup(), "older");
        }

        // Armed after the set-up calls, whose own writes and renames would otherwise use up the
        // count.
        FileFaults::LimitWriteSize(c.writeLimit);
        FileFaults::FailNth(c.operation, c.nth, EIO);
        std::string error;
        // The result is false for the folder sync cases too, although the target then holds the
        // new content. Callers cannot take false to mean that the old version is still there.
        EXPECT_FALSE(AtomicReplace(m_target, "new content", {.keepBackup = c.keepBackup}, &error));
        // Cleared before the checks, so that they run without faults.
        FileFaults::Reset();

        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find("Input/output error"), std::string::npos) << error;
        EXPECT_EQ(Main(), c.main);
        EXPECT_EQ(Backup(), c.backup ? std::optional<std::string>(c.backup) : std::nullopt);
        EXPECT_EQ(Strays(), std::vector<std::string>{});
    }
}

// 10000 bytes at 3 a call need 3334 writes, the last of a single byte. The varying pattern would
// reveal a chunk that was skipped or written twice.
TEST_F(AtomicReplaceTest, WritesThroughShortWrites) {
    std::vector<std::uint8_t> bytes(10'000);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    FileFaults::LimitWriteSize(3);
    ASSERT_TRUE(AtomicReplace(m_target, bytes));
    FileFaults::Reset();
    EXPECT_EQ(FileSystem::ReadAllBytes(m_target), bytes);
}

TEST_F(AtomicReplaceTest, ReadWithBackupPrefersACompleteMainFile) {
    enum State { Missing, Empty, Full };
    struct Case {
        State main, backup;
        ReadSource source;
        std::optional<std::string> bytes;
    };
    // An empty target gives way to the backup only if that has content; if both are empty, the
    // target wins. A missing target falls back even to an empty backup. With neither file, the
    // source is None and there are no bytes.
    const Case cases[] = {
        {Full, Full, ReadSource::Main, "main"},      {Full, Missing, ReadSource::Main, "main"},
        {Empty, Full, ReadSource::Backup, "backup"}, {Missing, Full, ReadSource::Backup, "backup"},
        {Empty, Missing, ReadSource::Main, ""},      {Empty, Empty, ReadSource::Main, ""},
        {Missing, Empty, ReadSource::Backup, ""},    {Missing, Missing, ReadSource::None, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "main " << c.main << ", backup " << c.backup);
        // Removing a file that does not exist is no error, so this works whatever the previous
        // case left.
        std::filesystem::remove(m_target);
        std::filesystem::remove(m_target + ".bak");
        if (c.main != Missing) {
            ASSERT_TRUE(FileSystem::WriteAllText(m_target, c.main == Full ? "main" : ""));
        }
        if (c.backup != Missing) {
            ASSERT_TRUE(FileSystem::WriteAllText(m_target + ".bak", c.backup == Full ? "backup" : ""));
        }
        const BackupRead read = ReadWithBackup(m_target);
        EXPECT_EQ(read.source, c.source);
        EXPECT_EQ(read.bytes, c.bytes ? std::optional(Bytes(*c.bytes)) : std::nullopt);
        // The error is filled in even when the backup could be read, so a caller can report why
        // the target was not used.
        if (c.source != ReadSource::Main) {
            EXPECT_FALSE(read.error.empty());
        }
    }
    // The last case left neither file, so this shows that ReadBackup works without a target.
    ASSERT_TRUE(FileSystem::WriteAllText(m_target + ".bak", "backup"));
    EXPECT_EQ(ReadBackup(m_target), Bytes("backup"));
    EXPECT_EQ(BackupPath(m_target).string(), m_target + ".bak");
}

}  // namespace
}  // namespace platform
