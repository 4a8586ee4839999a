// The real writer thread: a change reaches the disk within a bounded time, a
// faulted writer is reported and restarted on the main thread, and close stops
// and joins the writer before its final save.

#include <chrono>
#include <thread>

#include "platform/core/Log.h"
#include "tests/savegame/storage/SaveStorageFixture.h"

using namespace Morvane::SaveGameSystem;
using namespace Morvane::SaveGameSystem::Testing;

namespace {

// Polls until the condition holds, at most `limit`.
bool WaitFor(const std::function<bool()>& condition,
             std::chrono::milliseconds limit = std::chrono::milliseconds(2000)) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
}

}  // namespace

class SaveWriterThread : public SaveStorageTest {
public:
    void SetUp() override {
        SaveStorageTest::SetUp();
        StorageServiceProvider::SetWriterThreadEnabled(true);
    }
};

TEST_F(SaveWriterThread, AChangeReachesTheDiskOnItsOwn) {
    DatabasePtr db = SaveGame::Login();
    auto start = std::chrono::steady_clock::now();
    db["a"]->SetInt(1);
    ASSERT_TRUE(WaitFor([&] { return !db->HasChangesNeedWriteToStorage(); }));
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                  .count();
    EXPECT_LT(ms, 1000);
    EXPECT_NE(OpensslDecrypt(Folder() / "db.dat").find(R"("a":{"nType":20,"val":1})"), std::string::npos);
}

TEST_F(SaveWriterThread, ChangesFromSeveralThreadsAreAllWritten) {
    DatabasePtr db = SaveGame::Login();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([db, t] {
            for (int i = 0; i < 200; ++i) db["t" + std::to_string(t)][i % 10]->SetInt(i);
        });
    for (auto& th : threads) th.join();
    ASSERT_TRUE(WaitFor([&] { return !db->HasChangesNeedWriteToStorage(); }));
    SaveGame::Logout();
    DatabasePtr reopened = SaveGame::Login();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(reopened["t" + std::to_string(t)]["9"]->GetInt(), 199);
}

TEST_F(SaveWriterThread, AFaultedWriterIsRestartedOnTheMainThread) {
    platform::LogCapture logs;
    DatabasePtr db = SaveGame::Login();
    auto& storage = Storage(db);
    storage.InjectWriterFaultForTesting();
    ASSERT_TRUE(WaitFor([&] { return storage.IsTaskUpdateToDiskFaulted(); }));
    // The report and the restart wait for the main thread.
    ASSERT_TRUE(WaitFor([&] {
        engine->RunFrame();  // the dispatcher runs what the writer handed over
        return logs.Contains(platform::LogLevel::Info, "Thread Update To Disk restart success");
    }));
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Exception, "Injected fault of the save writer"));
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Info, "Thread Update To Disk error -> restart..."));
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Info, "Thread Update To Disk restart success"));
    EXPECT_FALSE(storage.IsTaskUpdateToDiskFaulted());
    db["after"]->SetInt(1);
    EXPECT_TRUE(WaitFor([&] { return !db->HasChangesNeedWriteToStorage(); }));
}

TEST_F(SaveWriterThread, CloseJoinsTheWriterBeforeTheFinalSave) {
    DatabasePtr db = SaveGame::Login();
    for (int i = 0; i < 100; ++i) db["burst"][i]->SetInt(i);
    auto& storage = Storage(db);
    EXPECT_TRUE(storage.HasWriterThread());
    SaveGame::Logout();
    EXPECT_FALSE(storage.HasWriterThread());  // joined, not only told to stop
    EXPECT_TRUE(storage.IsTaskUpdateToDiskFinished());
    EXPECT_FALSE(db->HasChangesNeedWriteToStorage());
    auto before = fs::last_write_time(Folder() / "db.dat");
    db["late"]->SetInt(1);  // a closed database writes nothing any more
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    EXPECT_EQ(fs::last_write_time(Folder() / "db.dat"), before);
    DatabasePtr reopened = SaveGame::Login();
    EXPECT_EQ(reopened["burst"]["99"]->GetInt(), 99);
    EXPECT_FALSE(reopened->HasChild("late"));
}

TEST_F(SaveWriterThread, PauseSavesWhileTheWriterCyclesWithOneLockOrder) {
    // The storage subscribes to the pause stream after the open, outside the
    // database lock: a pause emission holds the stream's lock and then takes the
    // flush and database locks, so the open must never take them the other way
    // round (the thread sanitizer reports an inversion otherwise).
    for (int round = 0; round < 3; ++round) {
        DatabasePtr db = SaveGame::Login(round == 1 ? "other" : "0");
        for (int i = 0; i < 20; ++i) {
            db["a"][i % 4]->SetInt(i);
            Pause(true);
            EXPECT_FALSE(db->HasChangesNeedWriteToStorage());
            Pause(false);
        }
        SaveGame::Logout(db->DatabaseId());
    }
    EXPECT_EQ(SaveGame::Login()["a"]["3"]->GetInt(), 19);
}
