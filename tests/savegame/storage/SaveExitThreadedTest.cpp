// A process that ends normally (exit) while a change waits for the writer:
// the exit-time close of every open database writes it.

#include <sys/wait.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "tests/savegame/storage/SaveStorageFixture.h"

using namespace Morvane::SaveGameSystem;
using namespace Morvane::SaveGameSystem::Testing;

using SaveExit = SaveStorageTest;

TEST_F(SaveExit, ANormalExitWritesWhatIsPending) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        platform::Log::SetStandardErrorEnabled(false);
        // No writer thread: only the exit-time close can write the change.
        StorageServiceProvider::SetWriterThreadEnabled(false);
        DatabasePtr db = SaveGame::Login();
        db["level"]->SetInt(42);
        db["money"]["coin"]->SetInt(7);
        std::exit(db->HasChangesNeedWriteToStorage() ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    DatabasePtr db = SaveGame::Login();
    EXPECT_EQ(db["level"]->GetInt(), 42);
    EXPECT_EQ(db["money"]["coin"]->GetInt(), 7);
}
