// The writer thread of a merged storage: a fault is logged and the writer
// restarted on the main thread, and it goes on writing. Crosses a real thread
// with short bounded waits.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/Log.h"
#include "tests/savegame/merged/MergedStorageFixture.h"

using namespace Morvane::SaveGameSystem;
using namespace Morvane::SaveGameSystem::Testing;

TEST_F(MergedStorageTest, WriterFaultIsLoggedAndRestartedOnTheMainThread) {
    const MergedKind& kind = MergedKinds()[3];
    DatabasePtr db = std::make_shared<Database>("0", std::make_unique<StorageService_FileMerge4>(true));
    db->OpenDatabase();
    platform::LogCapture logs;
    Merged(db).InjectWriterFaultForTesting();
    for (int i = 0; i < 200 && !logs.Contains("Thread Update To Disk restart success"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine->RunFrame();
    }
    EXPECT_TRUE(AnyLogHolds(logs, "Injected fault of the save writer"));
    EXPECT_TRUE(logs.Contains("Thread Update To Disk error -> restart..."));
    EXPECT_TRUE(logs.Contains("Thread Update To Disk restart success"));
    db["level"]->SetInt(9);
    for (int i = 0; i < 200 && db->HasChangesNeedWriteToStorage(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(db->HasChangesNeedWriteToStorage());
    db->CloseDatabase();
    EXPECT_EQ(Open(kind)["level"]->GetInt(), 9);
}
