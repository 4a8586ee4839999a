// Damaged save files: the database still opens, nothing crashes or hangs, the
// bad file is kept aside, a backup is used where there is one, and no password
// is ever minted over records written under another.

#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "tests/savegame/storage/SaveStorageFixture.h"

using namespace Morvane::SaveGameSystem;
using namespace Morvane::SaveGameSystem::Testing;

using Expect = CorruptionExpect;

class SaveCorruption : public SaveStorageTest {
public:
    // level 5 then 6 (so the backup of db.dat holds 5), money/coin 200 in n.101.dat.
    void MakeSave() {
        DatabasePtr db = SaveGame::Login();
        db["level"]->SetInt(5);
        db["money"]["coin"]->SetInt(200);
        db->SaveAllChangesImmediately();
        db["level"]->SetInt(6);
        db->SaveAllChangesImmediately();
        SaveGame::Logout();
        ASSERT_TRUE(fs::exists(platform::BackupPath(Folder() / "db.dat")));
    }
    void Truncate(const fs::path& file, std::size_t size) { fs::resize_file(file, size); }
    // A password file's text holding a valid password of its own.
    static std::string OtherPass() {
        return Security::SGAesEncrypt::EncryptString("0123456789abcdefghijABCDEFGHIJ!!",
                                                     Security::SgPassManager::GetP("0"));
    }
};

TEST_F(SaveCorruption, Table) {
    struct Case {
        const char* name;
        std::function<void(SaveCorruption&)> damage;
        Expect expect;
    };
    const fs::path db = "db.dat";
    const Case cases[] = {
        {"db.dat zero bytes, backup used",
         [&](SaveCorruption& t) { t.Truncate(t.Folder() / db, 0); },
         {5, 200, false, false}},
        {"db.dat truncated",
         [&](SaveCorruption& t) { t.Truncate(t.Folder() / db, 10); },
         {5, 200, true, false}},
        {"db.dat random bytes",
         [&](SaveCorruption& t) { platform::FileSystem::WriteAllBytes(t.Folder() / db, Random(64)); },
         {5, 200, true, false}},
        {"db.dat under another password",
         [&](SaveCorruption& t) {
             auto bytes = Security::SGAesEncrypt::EncryptStringToBytes(
                 R"({"nIdSeq":100,"cSeq":-1,"childs":{}})", std::string("some other password"));
             platform::FileSystem::WriteAllBytes(t.Folder() / db, bytes);
         },
         {5, 200, true, false}},
        {"db.dat bad JSON",
         [&](SaveCorruption& t) { t.WriteRecord(t.Folder() / db, R"({"nIdSeq":101,"cSeq")"); },
         {5, 200, true, false}},
        {"db.dat nested too deep",
         [&](SaveCorruption& t) {
             t.WriteRecord(t.Folder() / db, std::string(5000, '[') + std::string(5000, ']'));
         },
         {5, 200, true, false}},
        {"db.dat and its backup damaged",
         [&](SaveCorruption& t) {
             platform::FileSystem::WriteAllBytes(t.Folder() / db, Random(48));
             platform::FileSystem::WriteAllBytes(platform::BackupPath(t.Folder() / db), Random(32));
         },
         {-1, -1, true, false}},
        // Read errors, not bad content: retried, and when they last kept aside.
        {"db.dat unreadable for a moment",
         [&](SaveCorruption&) { platform::FileFaults::FailReads("/db.dat", 2); },
         {6, 200, false, false}},
        {"db.dat unreadable",
         [&](SaveCorruption&) { platform::FileFaults::FailReads("/db.dat", 3); },
         {5, 200, true, false}},
        // Six failing reads: three by the check for a stored password, three by
        // the read itself; the backup serves and the unreadable file is kept aside.
        {"dbp.dat unreadable",
         [&](SaveCorruption&) { platform::FileFaults::FailReads("/dbp.dat", 6); },
         {6, 200, true, false}},
        {"node file unreadable",
         [&](SaveCorruption&) { platform::FileFaults::FailReads("/n.101.dat", 3); },
         {6, -1, true, false}},
        {"node file zero bytes",
         [&](SaveCorruption& t) { t.Truncate(t.Folder() / "n.101.dat", 0); },
         {6, -1, true, false}},
        {"node file truncated",
         [&](SaveCorruption& t) { t.Truncate(t.Folder() / "n.101.dat", 5); },
         {6, -1, true, false}},
        {"node file bad JSON",
         [&](SaveCorruption& t) { t.WriteRecord(t.Folder() / "n.101.dat", "{\"cSeq\":-1,\"childs\":{"); },
         {6, -1, true, false}},
        {"node file names itself",
         [&](SaveCorruption& t) {
             t.WriteRecord(
                 t.Folder() / "n.101.dat",
                 R"({"cSeq":-1,"childs":{"coin":{"nType":20,"val":200},"loop":{"nType":1,"nId":101}}})");
         },
         {6, 200, false, false}},
        {"dbp.dat missing while records exist",
         [&](SaveCorruption& t) {
             fs::remove(t.Folder() / "dbp.dat");
             fs::remove(platform::BackupPath(t.Folder() / "dbp.dat"));
         },
         {-1, -1, false, true}},
        // The backup below is the one the save made at its first write; a
        // damaged password file it replaces is kept aside.
        {"dbp.dat missing, its backup kept",
         [&](SaveCorruption& t) { fs::remove(t.Folder() / "dbp.dat"); },
         {6, 200, false, false}},
        {"dbp.dat not Base64",
         [&](SaveCorruption& t) {
             platform::FileSystem::WriteAllText(t.Folder() / "dbp.dat", "%%% not base64 %%%");
         },
         {6, 200, true, false}},
        {"dbp.dat under another key",
         [&](SaveCorruption& t) {
             platform::FileSystem::WriteAllText(t.Folder() / "dbp.dat", "AAAAAAAAAAAAAAAAAAAAAA==");
         },
         {6, 200, true, false}},
        // What a second process that opened the new folder at the same time
        // leaves: a valid password that no record is written under, in either
        // file. The one that opens the records is kept in both.
        {"dbp.dat holds another password",
         [&](SaveCorruption& t) { platform::FileSystem::WriteAllText(t.Folder() / "dbp.dat", OtherPass()); },
         {6, 200, true, false}},
        {"dbp.dat.bak holds another password",
         [&](SaveCorruption& t) {
             platform::FileSystem::WriteAllText(platform::BackupPath(t.Folder() / "dbp.dat"), OtherPass());
         },
         {6, 200, true, false}},
        // Decrypts under the master key, but is no password: never used as one.
        {"dbp.dat holds a text that is no password",
         [&](SaveCorruption& t) {
             platform::FileSystem::WriteAllText(
                 t.Folder() / "dbp.dat",
                 Security::SGAesEncrypt::EncryptString("short", Security::SgPassManager::GetP("0")));
         },
         {6, 200, true, false}},
        {"dbp.dat and its backup not Base64",
         [&](SaveCorruption& t) {
             platform::FileSystem::WriteAllText(t.Folder() / "dbp.dat", "%%% not base64 %%%");
             platform::FileSystem::WriteAllText(platform::BackupPath(t.Folder() / "dbp.dat"),
                                                "%%% not base64 %%%");
         },
         {-1, -1, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearDataFolder();
        MakeSave();
        c.damage(*this);
        platform::LogCapture logs;
        DatabasePtr database;
        ASSERT_NO_THROW(database = SaveGame::Login());
        ASSERT_NE(database, nullptr);
        if (c.expect.level < 0) {
            EXPECT_EQ(database->ChildCount(), 0);
        } else {
            EXPECT_EQ(database["level"]->GetInt(-1), c.expect.level);
            EXPECT_EQ(database["money"]["coin"]->GetInt(-1), c.expect.coin);
        }
        platform::FileFaults::Reset();
        EXPECT_EQ(AnyAside(Folder()), c.expect.keptAside);
        EXPECT_EQ(fs::is_directory(root / "SaveGame" / "FileSplit" / "db.0.corrupt-1"), c.expect.folderAside);
        if (c.expect.folderAside) {
            // The old records are all still there, beside the fresh database.
            EXPECT_TRUE(fs::exists(root / "SaveGame" / "FileSplit" / "db.0.corrupt-1" / "db.dat"));
            EXPECT_TRUE(fs::exists(Folder() / "dbp.dat"));
        }
        bool damaged = c.expect.keptAside || c.expect.folderAside;
        if (damaged) {
            EXPECT_FALSE(logs.Texts(platform::LogLevel::Error).empty());
        }
        if (c.expect.keptAside) {
            // The exception line names the damaged file and why it could not be used.
            bool named = false;
            for (const std::string& text : logs.Texts(platform::LogLevel::Exception)) {
                for (const char* end : {".dat: ", ".bak: "}) {
                    const std::size_t at = text.find(end);
                    named |= at != std::string::npos && at + 6 < text.size();
                }
            }
            EXPECT_TRUE(named);
        }
        // Both password files are in place again and give the same password.
        const std::string pass =
            Security::SgPassManager::GetOrCreateDbPassInFile((Folder() / "dbp.dat").string(), "0");
        auto backupText = platform::FileSystem::ReadAllText(platform::BackupPath(Folder() / "dbp.dat"));
        ASSERT_TRUE(backupText);
        EXPECT_EQ(Security::SGAesEncrypt::DecryptString(*backupText, Security::SgPassManager::GetP("0")),
                  pass);
        // The database goes on working: a change is written and read back, and
        // the next open still finds what this one recovered.
        database["after"]->SetInt(1);
        SaveGame::Logout();
        DatabasePtr again = SaveGame::Login();
        EXPECT_EQ(again["after"]->GetInt(), 1);
        if (c.expect.level >= 0) {
            EXPECT_EQ(again["level"]->GetInt(-1), c.expect.level);
        }
    }
}

TEST_F(SaveCorruption, ASaveFileNameTakenByAFolderFailsTheOpen) {
    // Such a file could never be written: the open reports it instead of
    // taking changes that would stay pending for good.
    for (const char* name : {"db.dat", "n.101.dat", "dbp.dat"}) {
        SCOPED_TRACE(name);
        ClearDataFolder();
        MakeSave();
        const fs::path blocked = Folder() / name;
        fs::remove(blocked);
        fs::create_directories(blocked / "inside");
        platform::LogCapture logs;
        DatabasePtr database;
        ASSERT_NO_THROW(database = SaveGame::Login());
        EXPECT_EQ(database, nullptr);
        EXPECT_FALSE(SaveGame::IsLoggedIn("0"));
        EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Database could not be opened: 0"));
        EXPECT_TRUE(logs.Contains(
            platform::LogLevel::Exception,
            "A save file's name is taken by something that is not a file: " + blocked.string()));
        // Nothing was moved or written meanwhile: with the folder gone, the save opens as it was.
        fs::remove_all(blocked);
        database = SaveGame::Login();
        ASSERT_NE(database, nullptr);
        EXPECT_EQ(database["level"]->GetInt(-1), std::string(name) == "db.dat" ? 5 : 6);
        if (std::string(name) != "n.101.dat") {
            EXPECT_EQ(database["money"]["coin"]->GetInt(-1), 200);
        }
        SaveGame::Logout();
    }
}
