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

// Both tests change a live Database through a storage built with its second argument true, then
// open the same save again through Open(kind) to check what reached the disk. The first has to run
// engine frames, because the restart takes place on the main thread. The second runs none and
// mixes main thread edits with the writer's own flushes.
TEST_F(MergedStorageTest, WriterFaultIsLoggedAndRestartedOnTheMainThread) {
    const MergedKind& kind = MergedKinds()[3];
    DatabasePtr db = std::make_shared<Database>(
        "0", std::make_unique<StorageService_FileMerge4>(SaveGame::CurrentStorageLocation(), true));
    db->OpenDatabase();
    platform::LogCapture logs;
    Merged(db).InjectWriterFaultForTesting();
    // Ends at the success message or after 200 turns, about one second of sleep, so a writer that
    // never restarts fails the checks below instead of hanging the test.
    for (int i = 0; i < 200 && !logs.Contains("Thread Update To Disk restart success"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine->RunFrame();
    }
    EXPECT_TRUE(AnyLogHolds(logs, "Injected fault of the save writer"));
    EXPECT_TRUE(logs.Contains("Thread Update To Disk error -> restart..."));
    EXPECT_TRUE(logs.Contains("Thread Update To Disk restart success"));
    db["level"]->SetInt(9);
    // No frame runs and no save is asked for here, so the change has to be flushed by the
    // restarted writer. The check comes before CloseDatabase so that closing cannot account for
    // the result.
    for (int i = 0; i < 200 && db->HasChangesNeedWriteToStorage(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(db->HasChangesNeedWriteToStorage());
    db->CloseDatabase();
    EXPECT_EQ(Open(kind)["level"]->GetInt(), 9);
}

TEST_F(MergedStorageTest, WriterThreadAndMainThreadShareTheContent) {
    for (const auto& kind : MergedKinds()) {
        SCOPED_TRACE(kind.name);
        fs::remove_all(MergedFolder(kind));
        std::unique_ptr<StorageService> storage;
        const StorageLocation location = SaveGame::CurrentStorageLocation();
        if (std::string(kind.name) == "FileMerge")
            storage = std::make_unique<StorageService_FileMerge>(location, true);
        else if (std::string(kind.name) == "FileMerge2")
            storage = std::make_unique<StorageService_FileMerge2>(location, true);
        else if (std::string(kind.name) == "FileMerge3")
            storage = std::make_unique<StorageService_FileMerge3>(location, true);
        else
            storage = std::make_unique<StorageService_FileMerge4>(location, true);
        DatabasePtr db = std::make_shared<Database>("0", std::move(storage));
        db->OpenDatabase();
        // Changes, deletions and immediate saves (what a pause runs) on the main
        // thread while the writer flushes.
        for (int i = 0; i < 60; ++i) {
            db["level"]->SetInt(i);
            db["rooms"][i % 7]["n"]->SetInt(i);
            // Runs at i = 9, 19, 29, 39, 49 and 59 and deletes rooms 2, 5, 1, 4, 0 and 3. Room 6
            // is never deleted and keeps its last write, i = 55.
            if (i % 10 == 9) db["rooms"]->DeleteChild(std::to_string(i % 7));
            if (i % 15 == 0) db->SaveAllChangesImmediately();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The last immediate save is at i = 45, so changes of later turns may still be pending
        // here and must not be lost.
        db->CloseDatabase();
        DatabasePtr again = Open(kind);
        EXPECT_EQ(again["level"]->GetInt(), 59);
        EXPECT_FALSE(again["rooms"]->HasChild("3"));  // deleted at the last step
        EXPECT_EQ(again["rooms"]["6"]["n"]->GetInt(), 55);
        again->CloseDatabase();
    }
}
