// A save with the Nth write, sync or rename failing, for every N the save
// reaches: every file on disk stays readable and holds the old or the new
// version, the change stays pending, and the next save completes it.

#include "platform/core/Log.h"
#include "savegame/record/JsonReader.h"
#include "tests/savegame/storage/SaveStorageFixture.h"

using namespace Morvane::SaveGameSystem;
using namespace Morvane::SaveGameSystem::Testing;

class SaveFaultInjection : public SaveStorageTest {
public:
    // What a kill at this moment leaves: no record on disk names a node whose
    // file is not (or no longer) there, so a deleted node never comes back empty
    // and a new one is never read without its record.
    void ExpectEveryNamedNodeOnDisk() {
        for (const auto& name : FilesIn(Folder())) {
            if (name != "db.dat" && (name.rfind("n.", 0) != 0 || name.find(".tmp-") != std::string::npos))
                continue;
            JsonValue record = JsonReader::Parse(Decrypt(Folder() / name));
            const JsonValue* childs = record.Find("childs");
            if (!childs) continue;
            for (const auto& [key, entry] : childs->Members()) {
                const JsonValue* id = entry.Find("nId");
                if (!id) continue;
                EXPECT_TRUE(fs::exists(Folder() / ("n." + std::to_string(id->IntegerValue()) + ".dat")))
                    << name << " names " << key << " without its file";
            }
        }
    }
    // Every record file decrypts and parses; returns db.dat's "level" and n.101.dat's "coin".
    std::pair<int, int> ReadDisk() {
        int level = -1, coin = -1;
        for (const auto& name : FilesIn(Folder())) {
            if (name == "dbp.dat" || name == "dbp.dat.bak") continue;
            // A temporary of an interrupted replace is never read; the next open removes it.
            if (name.find(".tmp-") != std::string::npos) continue;
            JsonValue record;
            EXPECT_NO_THROW(record = JsonReader::Parse(Decrypt(Folder() / name))) << name;
            const JsonValue* childs = record.Find("childs");
            if (!childs) continue;
            if (name == "db.dat") {
                if (auto* l = childs->Find("level")) level = static_cast<int>(l->Find("val")->NumberValue());
            } else if (name == "n.101.dat") {
                if (auto* c = childs->Find("coin")) coin = static_cast<int>(c->Find("val")->NumberValue());
            }
        }
        return {level, coin};
    }
};

TEST_F(SaveFaultInjection, EveryStepOfASaveCanFailWithoutLoss) {
    const std::pair<platform::FileOperation, const char*> operations[] = {
        {platform::FileOperation::Write, "write"},
        {platform::FileOperation::Sync, "sync"},
        {platform::FileOperation::Rename, "rename"}};
    int faultsSeen = 0;
    for (const auto& [operation, opName] : operations) {
        for (int n = 1; n <= 40; ++n) {
            SCOPED_TRACE(std::string(opName) + " #" + std::to_string(n));
            ClearDataFolder();
            DatabasePtr db = SaveGame::Login();
            db["level"]->SetInt(1);
            db["money"]["coin"]->SetInt(1);
            db["bag"]["x"]->SetInt(1);
            db->SaveAllChangesImmediately();
            db->SaveAllChangesImmediately();
            // The change under test: values, a new object node and a deletion.
            db["level"]->SetInt(2);
            db["money"]["coin"]->SetInt(2);
            db["fresh"]["y"]->SetInt(2);
            db["fresh"]["inner"]["deep"]["z"]->SetInt(2);
            db->DeleteChild("bag");

            platform::LogCapture logs;
            platform::FileFaults::FailNth(operation, n);
            db->SaveAllChangesImmediately();
            platform::FileFaults::Reset();
            bool failed = false;
            for (const auto& t : logs.Texts(platform::LogLevel::Error))
                if (t.rfind("Save write failed, will retry: ", 0) == 0) failed = true;

            ExpectEveryNamedNodeOnDisk();
            auto [level, coin] = ReadDisk();
            EXPECT_TRUE(level == 1 || level == 2) << level;
            EXPECT_TRUE(coin == 1 || coin == 2) << coin;
            if (!failed) {
                EXPECT_FALSE(db->HasChangesNeedWriteToStorage());
                break;  // the save needs fewer than n such calls
            }
            ++faultsSeen;
            EXPECT_TRUE(db->HasChangesNeedWriteToStorage());
            db->SaveAllChangesImmediately();  // the retry
            EXPECT_FALSE(db->HasChangesNeedWriteToStorage());
            EXPECT_EQ(ReadDisk(), std::make_pair(2, 2));
            SaveGame::Logout();
            DatabasePtr reopened = SaveGame::Login();
            EXPECT_EQ(reopened["level"]->GetInt(), 2);
            EXPECT_EQ(reopened["money"]["coin"]->GetInt(), 2);
            EXPECT_EQ(reopened["fresh"]["y"]->GetInt(), 2);
            EXPECT_EQ(reopened["fresh"]["inner"]["deep"]["z"]->GetInt(), 2);
            EXPECT_FALSE(reopened->HasChild("bag"));
            EXPECT_FALSE(fs::exists(Folder() / "n.102.dat"));
            for (const auto& name : FilesIn(Folder()))
                EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
        }
    }
    EXPECT_GE(faultsSeen, 9);  // a save makes several calls of each kind
}
