// One save folder has one writer: a process that opens a folder another
// process holds is refused with a log and gets no handle, and the folder is
// free again once the holder logs out, ends or is killed. Children are forked
// and open the folder through the login a game makes.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "tests/savegame/storage/SaveStorageFixture.h"

using namespace Morvane::SaveGameSystem;
using namespace Morvane::SaveGameSystem::Testing;

namespace {

// A child that logs in, sets "writer" to its number and saves, reports 'y'
// (or 'n' when the login is refused) on `report`, then waits for a byte on
// `go` before it logs out and exits. With `start`, it waits for a byte there
// before the login.
[[noreturn]] void RunHolder(const std::string& root, int number, int start, int report, int go) {
    platform::Log::SetStandardErrorEnabled(false);
    SaveGame::SetPersistentDataPath(root);
    char byte = 0;
    if (start >= 0 && ::read(start, &byte, 1) != 1) ::_exit(2);
    DatabasePtr db = SaveGame::Login();
    if (!db) {
        byte = 'n';
        ::_exit(::write(report, &byte, 1) == 1 ? 0 : 3);
    }
    db["writer"]->SetInt(number);
    db->SaveAllChangesImmediately();
    byte = 'y';
    if (::write(report, &byte, 1) != 1) ::_exit(3);
    if (::read(go, &byte, 1) != 1) ::_exit(4);
    SaveGame::Logout();
    ::_exit(0);
}

struct Pipe {
    int fds[2] = {-1, -1};
    Pipe() {
        if (::pipe(fds) != 0) std::abort();
    }
    ~Pipe() {
        for (int fd : fds)
            if (fd >= 0) ::close(fd);
    }
    int Read() const { return fds[0]; }
    int Write() const { return fds[1]; }
};

char ReadByte(int fd) {
    char byte = 0;
    return ::read(fd, &byte, 1) == 1 ? byte : '?';
}

int ExitCode(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace

class SaveFolderLock : public SaveStorageTest {};

TEST_F(SaveFolderLock, AFolderInUseByAnotherProcessIsRefused) {
    Pipe report, go;
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) RunHolder(root.string(), 1, -1, report.Write(), go.Read());
    ASSERT_EQ(ReadByte(report.Read()), 'y');

    {
        platform::LogCapture logs;
        DatabasePtr refused;
        ASSERT_NO_THROW(refused = SaveGame::Login());
        EXPECT_EQ(refused, nullptr);
        EXPECT_FALSE(SaveGame::IsLoggedIn("0"));
        EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Database could not be opened: 0"));
        EXPECT_TRUE(logs.Contains(platform::LogLevel::Exception,
                                  "The save folder is in use by another process: " + Folder().string()));
    }

    ASSERT_EQ(::write(go.Write(), "g", 1), 1);
    ASSERT_EQ(ExitCode(pid), 0);
    // Logged out: the folder is free, and holds what the holder wrote.
    DatabasePtr db = SaveGame::Login();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db["writer"]->GetInt(), 1);
}

TEST_F(SaveFolderLock, TwoProcessesOpeningOneNewFolderAtOnceGiveOneWriter) {
    // Both children wait at the start line, then log in to the same new folder
    // at once. The one that gets it holds it until both have answered. A few
    // rounds, since the two logins race.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ClearDataFolder();
        Pipe start, report, go;
        pid_t pids[2];
        for (int i = 0; i < 2; ++i) {
            pids[i] = ::fork();
            ASSERT_GE(pids[i], 0);
            if (pids[i] == 0) RunHolder(root.string(), 10 + i, start.Read(), report.Write(), go.Read());
        }
        ASSERT_EQ(::write(start.Write(), "ss", 2), 2);
        const char first = ReadByte(report.Read());
        const char second = ReadByte(report.Read());
        EXPECT_EQ((first == 'y') + (second == 'y'), 1) << first << second;
        EXPECT_EQ((first == 'n') + (second == 'n'), 1) << first << second;
        // One byte for each child that may be waiting (two holders, were the folder not locked).
        ASSERT_EQ(::write(go.Write(), "gg", 2), 2);
        for (pid_t pid : pids) EXPECT_EQ(ExitCode(pid), 0);

        // One password, in both files, under which every record opens.
        platform::LogCapture logs;
        DatabasePtr db = SaveGame::Login();
        ASSERT_NE(db, nullptr);
        const int writer = db["writer"]->GetInt(-1);
        EXPECT_TRUE(writer == 10 || writer == 11) << writer;
        EXPECT_EQ(platform::FileSystem::ReadAllText(Folder() / "dbp.dat"),
                  platform::FileSystem::ReadAllText(platform::BackupPath(Folder() / "dbp.dat")));
        EXPECT_FALSE(AnyAside(Folder()));
        EXPECT_TRUE(logs.Texts(platform::LogLevel::Exception).empty());
        if (HasFailure()) break;
    }
}

TEST_F(SaveFolderLock, AKilledHolderFreesTheFolder) {
    Pipe report, go;
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) RunHolder(root.string(), 7, -1, report.Write(), go.Read());
    ASSERT_EQ(ReadByte(report.Read()), 'y');
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));

    DatabasePtr db = SaveGame::Login();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db["writer"]->GetInt(), 7);
}
