/*
 * Runs the FileSystem functions against real files in a temporary folder and checks the result,
 * the state left on disk and, for failures, the reason given. SetUp makes a new folder for each
 * test, At turns short names into paths inside it, and TearDown removes it. Two tests also arm
 * FileFaults to make reads and writes fail or come up short; that state lives outside the fixture,
 * so it is reset after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/io/FileFaults.h"
#include "platform/io/FileSystem.h"

namespace platform {
namespace {

namespace fs = FileSystem;

class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so the pattern has to be a writable
        // string, and m_root may be taken from it only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "morvane-fs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override {
        // A fault left armed would otherwise carry over into the next test of the same process.
        FileFaults::Reset();
        std::filesystem::remove_all(m_root);
    }
    // The name may hold several levels, such as "a/b/c", and nothing on the way needs to exist.
    std::string At(const std::string& name) const { return (m_root / name).string(); }

    std::filesystem::path m_root;
};

TEST_F(FileSystemTest, WritesAndReadsWholeFiles) {
    // Zeros, a 255 and both line-end bytes (10 and 13) show that the content is neither cut at a
    // zero nor translated as text.
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 0, 255, 10, 13};
    ASSERT_TRUE(fs::WriteAllBytes(At("a.bin"), bytes));
    EXPECT_EQ(fs::ReadAllBytes(At("a.bin")), bytes);

    ASSERT_TRUE(fs::WriteAllText(At("a.txt"), "héllo\nworld"));
    EXPECT_EQ(fs::ReadAllText(At("a.txt")), "héllo\nworld");
    ASSERT_TRUE(fs::WriteAllText(At("a.txt"), "x"));  // truncates the longer old content
    EXPECT_EQ(fs::ReadAllText(At("a.txt")), "x");

    ASSERT_TRUE(fs::WriteAllText(At("empty"), ""));
    // An empty file gives an empty vector, which is not the same as the nullopt of a failed read.
    EXPECT_EQ(fs::ReadAllBytes(At("empty")), std::vector<std::uint8_t>{});

    // The pattern repeats every 251 bytes, so a block of a round size that is lost or doubled
    // shows: 4096 bytes leave a remainder of 80 and shift the values after them.
    std::string big(300'000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 % 251);
    ASSERT_TRUE(fs::WriteAllText(At("big"), big));
    EXPECT_EQ(fs::ReadAllText(At("big")), big);
}

TEST_F(FileSystemTest, FailuresReturnNeutralResultsWithAReason) {
    std::string error;
    EXPECT_EQ(fs::ReadAllBytes(At("missing"), &error), std::nullopt);
    // The whole message is fixed here: the step that failed, the quoted path, then the system's
    // text for the error code.
    EXPECT_EQ(error, "Could not open '" + At("missing") + "': No such file or directory");
    EXPECT_EQ(fs::ReadAllText(m_root, &error), std::nullopt);  // a folder
    EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
    EXPECT_FALSE(fs::WriteAllText(At("no/such/folder/file"), "x", &error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    EXPECT_TRUE(fs::WriteAllText(At("ok"), "x", &error));
    // The string still held the reason of the failed write above, so a success has to clear it.
    EXPECT_EQ(error, "");
}

TEST_F(FileSystemTest, WritesSurviveShortWritesAndReportInjectedFailures) {
    std::vector<std::uint8_t> bytes(1000);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
    // At 7 bytes a write, the 1000 bytes take 143 writes (142 x 7 = 994, then 6), so the writer
    // must carry on from where each one ended.
    FileFaults::LimitWriteSize(7);
    ASSERT_TRUE(fs::WriteAllBytes(At("short"), bytes));
    EXPECT_EQ(fs::ReadAllBytes(At("short")), bytes);

    // Lifts the 7-byte limit, so that the next failure comes from the armed ENOSPC alone.
    FileFaults::Reset();
    FileFaults::FailNth(FileOperation::Write, 1, ENOSPC);
    std::string error;
    EXPECT_FALSE(fs::WriteAllBytes(At("full"), bytes, &error));
    EXPECT_EQ(error, "Could not write '" + At("full") + "': No space left on device");
    EXPECT_TRUE(fs::WriteAllBytes(At("full"), bytes));  // one failure per arming
}

TEST_F(FileSystemTest, InjectedReadFailuresHitTheNamedFileOnlyAndRunOut) {
    ASSERT_TRUE(fs::WriteAllText(At("a.dat"), "a"));
    // This path contains "/a.dat" but does not end in it. It is read first, so a match by mere
    // containment would fail here and use up one of the two armed failures.
    ASSERT_TRUE(fs::WriteAllText(At("a.dat.bak"), "b"));
    std::vector<FileOperation> seen;
    FileFaults::SetObserver([&](FileOperation op) { seen.push_back(op); });
    FileFaults::FailReads("/a.dat", 2, EIO);
    std::string error;
    EXPECT_EQ(fs::ReadAllText(At("a.dat.bak")), "b");
    EXPECT_EQ(fs::ReadAllText(At("a.dat"), &error), std::nullopt);
    EXPECT_EQ(error, "Could not read '" + At("a.dat") + "': Input/output error");
    EXPECT_EQ(fs::ReadAllBytes(At("a.dat")), std::nullopt);
    EXPECT_EQ(fs::ReadAllText(At("a.dat")), "a");  // two failures, then reads work again
    // One read of the .bak file, two failed ones and the last good one: failed reads are observed
    // too. The writes came before the observer was set.
    EXPECT_EQ(seen, std::vector<FileOperation>(4, FileOperation::Read));
}

TEST_F(FileSystemTest, ExistenceTests) {
    ASSERT_TRUE(fs::WriteAllText(At("file"), "x"));
    ASSERT_TRUE(fs::CreateDirectories(At("dir")));
    struct Case {
        std::string path;
        bool file, directory;
    };
    // The last path goes through a regular file, for which the system reports "not a directory"
    // instead of "no such file"; both tests must still answer false.
    const Case cases[] = {{At("file"), true, false},
                          {At("dir"), false, true},
                          {At("missing"), false, false},
                          {At("file/below"), false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(fs::FileExists(c.path), c.file) << c.path;
        EXPECT_EQ(fs::DirectoryExists(c.path), c.directory) << c.path;
    }
}

TEST_F(FileSystemTest, CreatesAndDeletesFolderTrees) {
    ASSERT_TRUE(fs::CreateDirectories(At("a/b/c")));
    EXPECT_TRUE(fs::DirectoryExists(At("a/b/c")));
    EXPECT_TRUE(fs::CreateDirectories(At("a/b/c")));  // already there
    ASSERT_TRUE(fs::WriteAllText(At("a/b/c/f"), "x"));
    ASSERT_TRUE(fs::WriteAllText(At("a/g"), "y"));

    std::string error;
    EXPECT_FALSE(fs::CreateDirectories(At("a/g/h"), &error));  // a file in the way
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::DeleteDirectory(At("a/g"), &error));  // not a folder
    EXPECT_TRUE(fs::FileExists(At("a/g")));

    // The folder still holds b/c/f and g, so the deletion has to be recursive.
    EXPECT_TRUE(fs::DeleteDirectory(At("a")));
    EXPECT_FALSE(fs::DirectoryExists(At("a")));
    EXPECT_TRUE(fs::DeleteDirectory(At("a")));  // already gone
}

TEST_F(FileSystemTest, DeletesFiles) {
    ASSERT_TRUE(fs::WriteAllText(At("f"), "x"));
    EXPECT_TRUE(fs::DeleteFile(At("f")));
    EXPECT_FALSE(fs::FileExists(At("f")));
    EXPECT_TRUE(fs::DeleteFile(At("f")));  // already gone
    ASSERT_TRUE(fs::CreateDirectories(At("d")));
    std::string error;
    // The folder is empty, and std::filesystem::remove would delete it; DeleteFile has to refuse
    // it for being a folder.
    EXPECT_FALSE(fs::DeleteFile(At("d"), &error));
    EXPECT_TRUE(fs::DirectoryExists(At("d")));
    EXPECT_FALSE(error.empty());
}

TEST_F(FileSystemTest, MovesFilesAndFolders) {
    ASSERT_TRUE(fs::WriteAllText(At("a"), "A"));
    ASSERT_TRUE(fs::WriteAllText(At("b"), "B"));
    std::string error;
    EXPECT_FALSE(fs::MoveFile(At("a"), At("b"), false, &error));  // refuses to replace
    EXPECT_NE(error.find("File exists"), std::string::npos) << error;
    EXPECT_EQ(fs::ReadAllText(At("a")), "A");
    EXPECT_EQ(fs::ReadAllText(At("b")), "B");
    EXPECT_TRUE(fs::MoveFile(At("a"), At("b"), true));
    EXPECT_FALSE(fs::FileExists(At("a")));
    EXPECT_EQ(fs::ReadAllText(At("b")), "A");
    EXPECT_TRUE(fs::MoveFile(At("b"), At("c")));
    EXPECT_EQ(fs::ReadAllText(At("c")), "A");
    EXPECT_FALSE(fs::MoveFile(At("missing"), At("d")));

    ASSERT_TRUE(fs::CreateDirectories(At("dir/sub")));
    ASSERT_TRUE(fs::WriteAllText(At("dir/sub/f"), "F"));
    EXPECT_FALSE(fs::MoveFile(At("dir"), At("dir2")));  // a folder is not a file
    EXPECT_TRUE(fs::MoveDirectory(At("dir"), At("dir2")));
    EXPECT_EQ(fs::ReadAllText(At("dir2/sub/f")), "F");
    // A plain POSIX rename replaces an empty target folder, so the refusal below needs a check of
    // its own.
    ASSERT_TRUE(fs::CreateDirectories(At("dir3")));
    EXPECT_FALSE(fs::MoveDirectory(At("dir2"), At("dir3")));  // target exists, even empty
    EXPECT_TRUE(fs::DirectoryExists(At("dir2/sub")));
    EXPECT_FALSE(fs::MoveDirectory(At("c"), At("dir4")));  // a file is not a folder
}

TEST_F(FileSystemTest, ListsTheFilesOfAFolderInNameOrder) {
    // Written out of order, so the sorted result cannot come from the order of creation.
    for (const char* name : {"n.102.dat", "db.dat", "n.101.dat", "dbp.dat"})
        ASSERT_TRUE(fs::WriteAllText(At(name), "x"));
    ASSERT_TRUE(fs::CreateDirectories(At("sub")));
    // Full paths come back, without the folder "sub". "db.dat" goes before "dbp.dat" because '.'
    // sorts before 'p'.
    EXPECT_EQ(fs::ListFiles(m_root),
              (std::vector<std::string>{At("db.dat"), At("dbp.dat"), At("n.101.dat"), At("n.102.dat")}));
    std::string error;
    // A missing folder gives the same empty list as an empty one; only the error string tells them
    // apart.
    EXPECT_TRUE(fs::ListFiles(At("missing"), &error).empty());
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace platform
