// Damaged merged save files, for every layout: the database still opens,
// nothing crashes, the bad file is kept aside, the previous version is used
// where there is one, and no password is minted over records written under another.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "tests/savegame/merged/MergedStorageFixture.h"

using namespace Morvane::SaveGameSystem;
using namespace Morvane::SaveGameSystem::Testing;

using Expect = CorruptionExpect;

// Every case starts from a save made by MakeSave, and the case's lambda then spoils the closed
// files. With supplies the records for damage that has to sit inside an otherwise well-formed
// file: it decodes what is stored, swaps one text, and WriteContent encodes the lot again.
class MergedCorruption : public MergedStorageTest {
public:
    // level 5 then 6 (so the backup of db.dat holds 5), money/coin 200 in n.101.
    void MakeSave(const MergedKind& kind) {
        DatabasePtr db = Open(kind);
        db["level"]->SetInt(5);
        db["money"]["coin"]->SetInt(200);
        db->SaveAllChangesImmediately();
        // Only the level changes between the two saves, so a test can tell which version was
        // loaded: 6 means db.dat, 5 means its backup. The coin is set before the first save and
        // reads 200 from both.
        db["level"]->SetInt(6);
        db->SaveAllChangesImmediately();
        db->CloseDatabase();
        ASSERT_TRUE(fs::exists(platform::BackupPath(DbFile(kind))));
    }
    // The current records with one of them replaced.
    Records With(const MergedKind& kind, const std::string& name, const std::string& text) const {
        // A name that matches no record leaves the list as it was, with no error, so the caller
        // must use one that MakeSave produces: "db" or "n.101".
        Records records = StoredRecords(kind);
        for (auto& [n, t] : records)
            if (n == name) t = text;
        return records;
    }
};

// Runs each case against each layout: make a save, damage it, open it, compare with the
// expectation, then change the database and open it once more.
TEST_F(MergedCorruption, Table) {
    using Damage = std::function<void(MergedCorruption&, const MergedKind&)>;
    struct Case {
        const char* name;
        Damage damage;
        // The values are level, coin, keptAside and folderAside, in that order. A negative level
        // means that no version is usable and the database opens empty.
        Expect expect;
    };
    // The zero-length file is the only fallback to the backup that expects nothing kept aside; a
    // file cut to 10 bytes already counts as one to keep.
    const Case cases[] = {
        {"db.dat zero bytes, backup used",
         [](auto& t, auto& k) { fs::resize_file(t.DbFile(k), 0); },
         {5, 200, false, false}},
        {"db.dat truncated",
         [](auto& t, auto& k) { fs::resize_file(t.DbFile(k), 10); },
         {5, 200, true, false}},
        {"db.dat cut in the middle",
         [](auto& t, auto& k) { fs::resize_file(t.DbFile(k), fs::file_size(t.DbFile(k)) / 2); },
         {5, 200, true, false}},
        {"db.dat random bytes",
         [](auto& t, auto& k) { platform::FileSystem::WriteAllBytes(t.DbFile(k), Random(64)); },
         {5, 200, true, false}},
        {"db.dat under another password",
         [](auto& t, auto& k) {
             // The records are read with the database's own key before the write begins, so the
             // file is well formed and only its key is wrong.
             t.WriteContent(k, t.StoredRecords(k),
                            Security::SGAesEncrypt::GetKeyBytes("some other password"));
         },
         {5, 200, true, false}},
        {"content text unreadable",
         [](auto& t, auto& k) {
             // FileText encrypts the text where the layout does, so decryption succeeds and the
             // error lies in the content. In pair text this is a single piece without a comma,
             // which is an odd count.
             platform::FileSystem::WriteAllText(t.DbFile(k), t.FileText(k, R"({"db":)"));
         },
         {5, 200, true, false}},
        {"content nested too deep",
         [](auto& t, auto& k) {
             // The brackets balance, 5000 opened and 5000 closed, so for the JSON layouts only the
             // depth is wrong.
             platform::FileSystem::WriteAllText(
                 t.DbFile(k), t.FileText(k, std::string(5000, '[') + std::string(5000, ']')));
         },
         {5, 200, true, false}},
        {"a record name given twice",
         [](auto& t, auto& k) {
             // The copy has the same name and the same text as the first record, so even an
             // identical repeat must count as damage.
             Records records = t.StoredRecords(k);
             records.push_back(records.front());
             t.WriteContent(k, records);
         },
         {5, 200, true, false}},
        {"node record bad JSON",
         [](auto& t, auto& k) { t.WriteContent(k, t.With(k, "n.101", R"({"cSeq":-1,"childs":{)")); },
         {5, 200, true, false}},
        {"database record bad JSON",
         [](auto& t, auto& k) { t.WriteContent(k, t.With(k, "db", R"({"nIdSeq":)")); },
         {5, 200, true, false}},
        {"db.dat and its backup damaged",
         [](auto& t, auto& k) {
             // With both versions unreadable there is nothing to fall back on. The password file
             // is intact, so the folder stays in place and only the file is set aside.
             platform::FileSystem::WriteAllBytes(t.DbFile(k), Random(48));
             platform::FileSystem::WriteAllBytes(platform::BackupPath(t.DbFile(k)), Random(32));
         },
         {-1, -1, true, false}},
        {"node record names itself",
         [](auto& t, auto& k) {
             // The "loop" child of node 101 points back to node 101. The JSON is valid, so the
             // current version, level 6, is expected to open with nothing set aside.
             t.WriteContent(
                 k,
                 t.With(
                     k, "n.101",
                     R"({"cSeq":-1,"childs":{"coin":{"nType":20,"val":200},"loop":{"nType":1,"nId":101}}})"));
         },
         {6, 200, false, false}},
        {"dbp.dat missing while records exist",
         [](auto& t, auto& k) {
             // The backup has to go too, since a good backup of the password is enough to read the
             // records, as the last case shows.
             fs::remove(t.MergedFolder(k) / "dbp.dat");
             fs::remove(platform::BackupPath(t.MergedFolder(k) / "dbp.dat"));
         },
         {-1, -1, false, true}},
        {"dbp.dat and its backup not Base64",
         [](auto& t, auto& k) {
             platform::FileSystem::WriteAllText(t.MergedFolder(k) / "dbp.dat", "%%% not base64 %%%");
             const auto backup = platform::BackupPath(t.MergedFolder(k) / "dbp.dat");
             platform::FileSystem::WriteAllText(backup, "%%% not base64 %%%");
         },
         {-1, -1, false, true}},
        // The backup is the one the storage made at its first write; the damaged file is kept aside.
        {"dbp.dat damaged, its backup good",
         [](auto& t, auto& k) {
             // The records in db.dat are untouched, so once the password comes from the backup the
             // newest level, 6, is expected and not 5.
             platform::FileSystem::WriteAllText(t.MergedFolder(k) / "dbp.dat", "AAAAAAAAAAAAAAAAAAAAAA==");
         },
         {6, 200, true, false}},
    };
    for (const auto& kind : MergedKinds()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
            // Wiping the root keeps a file or folder set aside by one case from satisfying the
            // checks of the next.
            fs::remove_all(root);
            fs::create_directories(root);
            MakeSave(kind);
            c.damage(*this, kind);
            // Capturing starts after the damage is done, so messages from MakeSave cannot satisfy
            // the log check below.
            platform::LogCapture logs;
            DatabasePtr database;
            ASSERT_NO_THROW(database = Open(kind));
            if (c.expect.level < 0) {
                EXPECT_EQ(database->ChildCount(), 0);
            } else {
                // The default of -1 differs from every expected value, so a missing child fails
                // the comparison.
                EXPECT_EQ(database["level"]->GetInt(-1), c.expect.level);
                EXPECT_EQ(database["money"]["coin"]->GetInt(-1), c.expect.coin);
            }
            EXPECT_EQ(AnyAside(MergedFolder(kind)), c.expect.keptAside);
            const fs::path folderAside = root / "SaveGame" / kind.name / "db.0.corrupt-1";
            EXPECT_EQ(fs::is_directory(folderAside), c.expect.folderAside);
            // The old records must have moved along with the folder, and the folder that takes its
            // place must have a password file of its own.
            if (c.expect.folderAside) {
                EXPECT_TRUE(fs::exists(folderAside / "db.dat"));
                EXPECT_TRUE(fs::exists(MergedFolder(kind) / "dbp.dat"));
            }
            // The zero-length file and the self-naming node expect neither kind of aside, so the
            // log is not checked for them.
            if (c.expect.keptAside || c.expect.folderAside) {
                EXPECT_FALSE(logs.Texts(platform::LogLevel::Error).empty());
            }
            // The database goes on working: a change is written and read back.
            database["after"]->SetInt(1);
            database->CloseDatabase();
            database.reset();
            DatabasePtr again = Open(kind);
            EXPECT_EQ(again["after"]->GetInt(), 1);
            // Data recovered at the first open must survive the write that followed it, not just
            // be readable once.
            if (c.expect.level >= 0) {
                EXPECT_EQ(again["level"]->GetInt(-1), c.expect.level);
            }
            again->CloseDatabase();
        }
    }
}
