// Node files that no record names, as a process that ends between the steps
// of a flush leaves them: the writer's first cycle after an open that read
// "db.dat" cleanly removes them, and after an open that fell back or kept
// anything aside they stay. A forked child makes them through the save path
// and ends without its final save.

#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "tests/savegame/storage/SaveStorageFixture.h"

using namespace Morvane::SaveGameSystem;
using namespace Morvane::SaveGameSystem::Testing;

class SaveUnnamedNodeFiles : public SaveStorageTest {
public:
    // "keep" (n.101.dat) saved with v 1; then "lost" (n.102.dat) made, and the
    // flush that writes it fails at "db.dat" (the rename that keeps its
    // backup), and the process ends at once: n.102.dat is on disk, named by no record.
    void MakeUnnamedNodeFile() {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            platform::Log::SetStandardErrorEnabled(false);
            DatabasePtr db = SaveGame::Login();
            db["keep"]["v"]->SetInt(1);
            db["level"]->SetInt(5);
            db->SaveAllChangesImmediately();
            db["level"]->SetInt(6);
            db->SaveAllChangesImmediately();
            db["lost"]["v"]->SetInt(2);
            // Rename 1: n.102.dat into place; rename 2: the backup of "db.dat".
            platform::FileFaults::FailNth(platform::FileOperation::Rename, 2, EIO);
            db->SaveAllChangesImmediately();
            ::_exit(db->HasChangesNeedWriteToStorage() ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
        ASSERT_TRUE(fs::exists(Folder() / "n.101.dat"));
        ASSERT_TRUE(fs::exists(Folder() / "n.102.dat"));
    }
};

TEST_F(SaveUnnamedNodeFiles, ACleanOpenRemovesThemOnTheWritersFirstCycle) {
    MakeUnnamedNodeFile();
    platform::LogCapture logs;
    DatabasePtr db = SaveGame::Login();
    ASSERT_NE(db, nullptr);
    // The open itself reads no node file.
    EXPECT_TRUE(fs::exists(Folder() / "n.102.dat"));
    Storage(db).RunWriterCycle();
    EXPECT_FALSE(fs::exists(Folder() / "n.102.dat"));
    EXPECT_TRUE(fs::exists(Folder() / "n.101.dat"));
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Info, "Removed 1 node files that no record names"));
    EXPECT_EQ(db["keep"]["v"]->GetInt(), 1);
    EXPECT_EQ(db["level"]->GetInt(), 6);
    EXPECT_FALSE(db->HasChild("lost"));
    // A node made now takes an id above the removed file's, and is saved as usual.
    db["fresh"]["v"]->SetInt(3);
    SaveGame::Logout();
    EXPECT_TRUE(fs::exists(Folder() / "n.103.dat"));
    EXPECT_EQ(SaveGame::Login()["fresh"]["v"]->GetInt(), 3);
    EXPECT_TRUE(logs.Texts(platform::LogLevel::Exception).empty());
}

TEST_F(SaveUnnamedNodeFiles, AnOpenThatFellBackOrKeptAnythingAsideKeepsThem) {
    const std::pair<const char*, std::function<void()>> damages[] = {
        {"db.dat damaged, its backup serves", [&] { fs::resize_file(Folder() / "db.dat", 10); }},
        {"db.dat zero bytes, its backup serves", [&] { fs::resize_file(Folder() / "db.dat", 0); }},
        {"dbp.dat damaged, its backup serves",
         [&] { platform::FileSystem::WriteAllText(Folder() / "dbp.dat", "%%% not base64 %%%"); }},
        {"a node file damaged earlier is kept aside",
         [&] { platform::FileSystem::WriteAllText(Folder() / "n.7.dat.corrupt-1", "old damage"); }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        ClearDataFolder();
        MakeUnnamedNodeFile();
        damage();
        DatabasePtr db = SaveGame::Login();
        ASSERT_NE(db, nullptr);
        for (int i = 0; i < 3; ++i) Storage(db).RunWriterCycle();
        EXPECT_TRUE(fs::exists(Folder() / "n.102.dat"));
        EXPECT_TRUE(fs::exists(Folder() / "n.101.dat"));
        EXPECT_EQ(db["keep"]["v"]->GetInt(), 1);
        SaveGame::Logout();
    }
}
