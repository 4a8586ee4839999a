// A child process changes values in a burst, with the real writer thread
// running and explicit saves between, while the parent kills it with SIGKILL at
// a random moment. After every kill the database opens, every file is
// readable, every value is at least what the last completed save held, and
// once the writer has cycled no node file is left that no record names.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <random>
#include <set>
#include <thread>

#include "platform/core/Log.h"
#include "tests/savegame/storage/SaveStorageFixture.h"

using namespace Morvane::SaveGameSystem;
using namespace Morvane::SaveGameSystem::Testing;

namespace {

constexpr int kKills = 200;
constexpr int kGroups = 4;

// The child: continues the counter from what is on disk, sets every value to it,
// saves now and then, and reports each completed save's counter on the pipe.
[[noreturn]] void RunChild(const std::string& root, int reportFd) {
    platform::Log::SetStandardErrorEnabled(false);
    SaveGame::SetPersistentDataPath(root);
    StorageServiceProvider::SetWriterThreadEnabled(true);
    DatabasePtr db = SaveGame::Login();
    std::int64_t counter = db["counter"]->GetLong(0);
    // A made-and-deleted object left by the last run (its snapshot fell between
    // the counter and the object) would never be deleted below: start clean.
    for (const auto& key : db->ChildKeys())
        if (key.size() > 1 && key[0] == 't' && key.find_first_not_of("0123456789", 1) == std::string::npos)
            db->DeleteChild(key);
    char ready = 'r';
    if (::write(reportFd, &ready, 1) != 1) ::_exit(2);
    for (;;) {
        ++counter;
        db["counter"]->SetLong(counter);
        for (int g = 0; g < kGroups; ++g) {
            SGNodePtr group = db["groups"]["g" + std::to_string(g)];
            group["value"]->SetLong(counter);
            group["text"]->SetString("v" + std::to_string(counter));
        }
        db["log"][counter % 16]->SetLong(counter);
        // A top-level object made and its predecessor deleted, every time.
        db["t" + std::to_string(counter)]["v"]->SetLong(counter);
        db->DeleteChild("t" + std::to_string(counter - 1));
        if (counter % 3 == 0) {
            db->SaveAllChangesImmediately();
            if (::write(reportFd, &counter, sizeof counter) != sizeof counter) ::_exit(3);
        }
    }
}

// The node ids of a holder's subtree, every record loaded.
template <typename Holder>
void CollectNodeIds(Holder& holder, std::set<std::int64_t>& ids) {
    for (const auto& key : holder.ChildKeys()) {
        SGNodePtr child;
        if (!holder.TryGetChild(key, child)) continue;
        if (child->HasNodeId()) ids.insert(child->NodeId());
        if (!child->IsPrimitive()) CollectNodeIds(*child, ids);
    }
}

}  // namespace

using SaveKill = SaveStorageTest;

TEST_F(SaveKill, SigkillAtRandomMomentsNeverLosesASavedValue) {
    StorageServiceProvider::SetWriterThreadEnabled(false);  // the parent only reads
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayMicros(0, 10000);
    std::int64_t floor = 0;  // values never go below what was verified before
    auto started = std::chrono::steady_clock::now();
    int kills = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            RunChild(root.string(), fds[1]);
        }
        ::close(fds[1]);
        char ready = 0;
        ASSERT_EQ(::read(fds[0], &ready, 1), 1) << "child did not start, kill " << kill;
        std::int64_t reported = 0, value = 0;
        // Every fourth child first completes a save, so the counter advances even
        // on a loaded machine; the kill then lands at a random point after it.
        if (kill % 4 == 3 && ::read(fds[0], &value, sizeof value) == sizeof value) reported = value;
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended on its own, kill " << kill;
        while (::read(fds[0], &value, sizeof value) == sizeof value) reported = value;
        ::close(fds[0]);

        platform::LogCapture logs;
        const bool hadDatabaseRecord = fs::exists(Folder() / "db.dat");
        DatabasePtr db = SaveGame::Login();
        std::int64_t expected = std::max(reported, floor);
        std::int64_t counter = db["counter"]->GetLong(0);  // nothing saved yet reads as 0
        EXPECT_GE(counter, expected) << "kill " << kill;
        std::int64_t lowest = counter;  // what every later open must at least show
        for (int g = 0; g < kGroups; ++g) {
            SGNodePtr group = db["groups"]["g" + std::to_string(g)];
            std::int64_t value = group["value"]->GetLong(0);
            lowest = std::min(lowest, value);
            EXPECT_GE(value, expected) << "kill " << kill << " group " << g;
            // A record is whole: its text was set right after its value, so the
            // writer's snapshot may fall between the two setters, and no further.
            if (value > 0) {
                std::string text = group["text"]->GetString();
                EXPECT_TRUE(text == "v" + std::to_string(value) || text == "v" + std::to_string(value - 1))
                    << "kill " << kill << ": " << text << " beside " << value;
            }
        }
        db["log"]->ChildCount();  // reads the last object record too
        // Of the made-and-deleted objects only the last, or the last two (a
        // snapshot between the make and the delete), are there, each whole: a
        // deleted one never comes back, and none is named without its record.
        std::vector<std::int64_t> objects;
        for (const auto& key : db->ChildKeys()) {
            if (key.size() < 2 || key[0] != 't' ||
                key.find_first_not_of("0123456789", 1) != std::string::npos)
                continue;
            objects.push_back(std::stoll(key.substr(1)));
            EXPECT_EQ(db[key]["v"]->GetLong(-1), objects.back()) << "kill " << kill << ": " << key;
        }
        EXPECT_LE(objects.size(), 2u) << "kill " << kill;
        if (objects.size() == 2) {
            EXPECT_EQ(objects[1], objects[0] + 1) << "kill " << kill;
        }
        for (const auto& t : logs.Texts(platform::LogLevel::Warning))
            EXPECT_EQ(t.rfind("Save file missing", 0), std::string::npos) << "kill " << kill << ": " << t;
        EXPECT_TRUE(logs.Texts(platform::LogLevel::Exception).empty()) << "kill " << kill;
        EXPECT_TRUE(logs.Texts(platform::LogLevel::Error).empty()) << "kill " << kill;
        EXPECT_FALSE(AnyAside(Folder())) << "kill " << kill;
        // After a clean read of "db.dat", the writer's first cycle removes what
        // kills between a flush's steps left behind: every node file that
        // stays is one the tree names.
        Storage(db).RunWriterCycle();
        std::set<std::int64_t> named;
        CollectNodeIds(*db, named);
        for (const auto& name : hadDatabaseRecord ? FilesIn(Folder()) : std::vector<std::string>{}) {
            if (name.rfind("n.", 0) != 0 || name.size() < 7 || name.compare(name.size() - 4, 4, ".dat") != 0)
                continue;
            EXPECT_TRUE(named.count(std::stoll(name.substr(2, name.size() - 6))))
                << "kill " << kill << ": " << name << " is named by no record";
        }
        floor = std::max(expected, lowest);
        SaveGame::Logout();
        ++kills;
        if (HasFailure()) break;
    }
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%d kills in %.1f s, last counter %lld\n", kills, seconds, static_cast<long long>(floor));
    EXPECT_EQ(kills, kKills);
    EXPECT_GT(floor, 0);
}
