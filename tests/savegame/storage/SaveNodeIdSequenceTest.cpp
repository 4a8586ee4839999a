// The node-id sequence after an open always lies above every node file in the
// folder, whichever way the database record was read, so a node file left by
// an interrupted save or by a lost database record is never overwritten by a
// new node. A node file that a record names but that is missing is logged.

#include <random>

#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "tests/savegame/storage/SaveStorageFixture.h"

using namespace Morvane::SaveGameSystem;
using namespace Morvane::SaveGameSystem::Testing;

class SaveNodeIdSequence : public SaveStorageTest {
public:
    // Nodes 101 and 102, then 103 in a second save (db.dat says 103, its backup 102).
    void MakeSave() {
        DatabasePtr db = SaveGame::Login();
        db["a"]["x"]->SetInt(1);
        db["b"]["y"]->SetInt(2);
        db->SaveAllChangesImmediately();
        db["c"]["z"]->SetInt(3);
        db->SaveAllChangesImmediately();
        SaveGame::Logout();
    }
    std::vector<std::uint8_t> Bytes(const std::string& name) const {
        return platform::FileSystem::ReadAllBytes(Folder() / name).value_or(std::vector<std::uint8_t>{});
    }
    static std::vector<std::uint8_t> Random(std::size_t n) {
        std::mt19937 rng(3);
        std::vector<std::uint8_t> out(n);
        for (auto& b : out) b = static_cast<std::uint8_t>(rng());
        return out;
    }
};

TEST_F(SaveNodeIdSequence, NewNodesNeverReuseTheIdOfAFilePresent) {
    struct Case {
        const char* name;
        std::function<void(SaveNodeIdSequence&)> damage;
        std::int64_t newId;  // the id the first new object node gets
    };
    const Case cases[] = {
        {"db.dat read as written", [](SaveNodeIdSequence&) {}, 104},
        {"a node file above the record's sequence",
         [](SaveNodeIdSequence& t) { fs::copy_file(t.Folder() / "n.101.dat", t.Folder() / "n.150.dat"); },
         151},
        {"db.dat damaged, its older backup read",
         [](SaveNodeIdSequence& t) {
             platform::FileSystem::WriteAllBytes(t.Folder() / "db.dat", Random(48));
         },
         104},
        {"db.dat and its backup damaged",
         [](SaveNodeIdSequence& t) {
             platform::FileSystem::WriteAllBytes(t.Folder() / "db.dat", Random(48));
             platform::FileSystem::WriteAllBytes(platform::BackupPath(t.Folder() / "db.dat"), Random(32));
         },
         104},
        {"db.dat and its backup missing",
         [](SaveNodeIdSequence& t) {
             fs::remove(t.Folder() / "db.dat");
             fs::remove(platform::BackupPath(t.Folder() / "db.dat"));
         },
         104},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearDataFolder();
        MakeSave();
        c.damage(*this);
        std::map<std::string, std::vector<std::uint8_t>> before;
        for (const auto& name : FilesIn(Folder()))
            if (name.rfind("n.", 0) == 0) before[name] = Bytes(name);

        DatabasePtr db = SaveGame::Login();
        db["fresh"]["k"]->SetInt(9);
        db["more"]["k"]->SetInt(9);
        db->SaveAllChangesImmediately();
        EXPECT_EQ(db["fresh"]->NodeId(), c.newId);
        EXPECT_EQ(db["more"]->NodeId(), c.newId + 1);
        for (const auto& [name, bytes] : before) EXPECT_EQ(Bytes(name), bytes) << name << " was overwritten";
        SaveGame::Logout();
        EXPECT_EQ(SaveGame::Login()["fresh"]["k"]->GetInt(), 9);
    }
}

TEST_F(SaveNodeIdSequence, AMissingNodeFileIsLogged) {
    MakeSave();
    fs::remove(Folder() / "n.101.dat");
    platform::LogCapture logs;
    DatabasePtr db = SaveGame::Login();
    EXPECT_EQ(db["a"]["x"]->GetInt(-1), -1);
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, "Save file missing, the node starts empty: " +
                                                               (Folder() / "n.101.dat").string()));
    EXPECT_EQ(db["b"]["y"]->GetInt(), 2);
}
