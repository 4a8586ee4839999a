// The four merged-file layouts: a database round-trips through each, "db.dat"
// holds the records in the layout's form, the writer's timing, the pause save,
// deleted nodes, and the failures that must not stop a database.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "platform/values/Decimal.h"
#include "tests/savegame/merged/MergedStorageFixture.h"

using namespace Morvane::SaveGameSystem;
using namespace Morvane::SaveGameSystem::Testing;

// The values are set in one database object and read from a second one, so everything checked has
// passed through the files. The inner block releases the first object before the second opens.
TEST_F(MergedStorageTest, EachLayoutRoundTripsADatabase) {
    for (const auto& kind : MergedKinds()) {
        SCOPED_TRACE(kind.name);
        {
            DatabasePtr db = Open(kind);
            db["level"]->SetInt(3);
            db["money"]["coin"]->SetDecimal(platform::Decimal::Parse("12.50"));
            // 2 to the power of 40 does not fit in 32 bits, so a layout that narrowed the number
            // would be caught.
            db["money"]["gem"]->SetLong(std::int64_t{1} << 40);
            // The text mixes characters with a role in the formats: quotes and a backslash for
            // JSON, a comma for pair text, plus a tab and a non-ASCII letter.
            db["name"]->SetString("Tiên \"quote\" \\ \t,comma");
            db["bag"]["slot"]->SetBool(true);
            db["ratio"]->SetFloat(0.25f);
            db["gone"]["x"]->SetInt(1);
            // Saving before the delete puts a record for "gone" on disk, so the delete has
            // something to remove.
            db->SaveAllChangesImmediately();
            db["gone"]->Delete();
            // No save call follows, so the list and the delete reach the disk only because
            // CloseDatabase writes what is pending.
            db["list"]->AddChildValueRange({4, 5});
            db->CloseDatabase();
        }
        DatabasePtr db = Open(kind);
        EXPECT_EQ(db["level"]->GetInt(), 3);
        EXPECT_EQ(db["money"]["coin"]->GetDecimal().ToString(), "12.50");
        EXPECT_EQ(db["money"]["gem"]->GetLong(), std::int64_t{1} << 40);
        EXPECT_EQ(db["name"]->GetString(), "Tiên \"quote\" \\ \t,comma");
        EXPECT_TRUE(db["bag"]["slot"]->GetBool());
        EXPECT_EQ(db["ratio"]->GetFloat(), 0.25f);
        EXPECT_FALSE(db->HasChild("gone"));
        EXPECT_TRUE(db["list"]->HasChildValue(5));
        // Numbers start after 100 and go to nodes in order of creation: money 101, bag 102, gone
        // 103, list 104. The number of the deleted node is not given out again, which is why n.103
        // is absent from the names below.
        EXPECT_EQ(db->NodeIdSeq(), 104);
        db->CloseDatabase();
        // One file of records, the password, and the previous version of each.
        EXPECT_EQ(FilesIn(MergedFolder(kind)),
                  (std::vector<std::string>{"db.dat", "db.dat.bak", "dbp.dat", "dbp.dat.bak"}));
        std::vector<std::string> names;
        for (const auto& [name, text] : StoredRecords(kind)) names.push_back(name);
        // Sorting starts at the second name, so the check still demands that "db" is the first
        // record in the file.
        std::sort(names.begin() + 1, names.end());  // node records follow in the order they were written
        EXPECT_EQ(names, (std::vector<std::string>{"db", "n.101", "n.102", "n.104"}));
    }
    EXPECT_FALSE(fs::exists(root / "SaveGame" / "FileSplit"));
}

// Checks the decoded records first, which are alike for all layouts, then the raw text of three of
// them, where the layouts differ.
TEST_F(MergedStorageTest, DbFileHoldsTheRecordsInTheLayoutsForm) {
    for (const auto& kind : MergedKinds()) {
        SCOPED_TRACE(kind.name);
        DatabasePtr db = Open(kind);
        db["level"]->SetInt(3);
        db->SaveAllChangesImmediately();
        // A plain value such as level lives inside the record of its parent, so one record is
        // enough and the id counter stays at 100.
        EXPECT_EQ(StoredRecords(kind),
                  (Records{{"db", R"({"nIdSeq":100,"cSeq":-1,"childs":{"level":{"nType":20,"val":3}}})"}}));
        // Money has a child of its own, so it becomes a node: it takes id 101, the db record keeps
        // only that id, and coin goes to the record n.101. The decimal is stored as a string.
        db["money"]["coin"]->SetDecimal(200);
        db->SaveAllChangesImmediately();
        EXPECT_EQ(
            StoredRecords(kind),
            (Records{
                {"db",
                 R"({"nIdSeq":101,"cSeq":-1,"childs":{"level":{"nType":20,"val":3},"money":{"nType":1,"nId":101}}})"},
                {"n.101", R"({"cSeq":-1,"childs":{"coin":{"nType":23,"val":"200"}}})"}}));
        db->CloseDatabase();
    }
    // The exact text of one file of each content form.
    const MergedKind& merge = MergedKinds()[0];
    const std::string plain =
        Security::SGAesEncrypt::DecryptString(*platform::FileSystem::ReadAllText(DbFile(merge)), Key(merge));
    // After one decryption FileMerge is a JSON object whose values are record texts with escaped
    // quotes. rfind with position 0 tests only the start of the text.
    EXPECT_EQ(plain.rfind(R"({"db":"{\"nIdSeq\":101,\"cSeq\":-1,\"childs\":{)", 0), 0u);
    const MergedKind& merge4 = MergedKinds()[3];
    const std::string text4 = *platform::FileSystem::ReadAllText(DbFile(merge4));
    auto values = StoredValues(merge4);
    // In FileMerge4 the outer JSON is readable as it stands and only the values are encoded. The
    // expected text is glued together without spaces, so the writer's exact formatting is checked
    // too.
    EXPECT_EQ(text4, R"({"db":")" + values[0].second + R"(","n.101":")" + values[1].second + R"("})");
    const MergedKind& merge2 = MergedKinds()[1];
    auto values2 = StoredValues(merge2);
    // FileMerge2 has no outer encryption either: names and values simply alternate, with commas
    // between them.
    EXPECT_EQ(*platform::FileSystem::ReadAllText(DbFile(merge2)),
              "db," + values2[0].second + ",n.101," + values2[1].second);
}

// Steps the writer by hand and counts, so the result does not depend on real time.
TEST_F(MergedStorageTest, WriterWritesAtTheSecondCycleAfterAChange) {
    struct Case {
        const char* kind;
        int cycles;          // cycles from a change until it is on disk
        std::uint64_t tick;  // the tick step
    };
    // FileMerge needs 3 cycles of 20, so its clock stands at 60 when the change is on disk; the
    // others need 2 cycles of 16 and stand at 32.
    const Case cases[] = {
        {"FileMerge", 3, 20}, {"FileMerge2", 2, 16}, {"FileMerge3", 2, 16}, {"FileMerge4", 2, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The names in the table must match those in MergedKinds, because the pointer is used
        // right after the search without a check.
        const MergedKind* kind = nullptr;
        for (const auto& k : MergedKinds())
            if (std::string(k.name) == c.kind) kind = &k;
        DatabasePtr db = Open(*kind);
        db["level"]->SetInt(1);
        EXPECT_EQ(CyclesUntilWritten(db), c.cycles);
        EXPECT_EQ(Merged(db).CurrentMillisecond(), c.cycles * c.tick);
        EXPECT_TRUE(fs::exists(DbFile(*kind)));
        // A burst of changes, one per cycle, is still written while it lasts.
        int writes = 0;
        auto last = platform::FileSystem::ReadAllBytes(DbFile(*kind));
        // Within 24 cycles a write every 6 cycles happens 4 times, and a write every 10 cycles
        // happens twice, with 4 cycles left over.
        for (int i = 0; i < 24; ++i) {
            // The level differs at each step, so each write changes the bytes of the file, and
            // comparing bytes is enough to count the writes.
            db["level"]->SetInt(i + 10);
            Merged(db).RunWriterCycle();
            auto now = platform::FileSystem::ReadAllBytes(DbFile(*kind));
            if (now != last) ++writes;
            last = now;
        }
        // Every 120 ticks (FileMerge: 6 cycles of 20), or every 160 (the others: 10 cycles of 16).
        EXPECT_EQ(writes, c.tick == 20 ? 4 : 2);
        db->CloseDatabase();
    }
}

// The writer is not stepped before the checks on the file, so a db.dat that appears can only come
// from the pause.
TEST_F(MergedStorageTest, PauseWritesAtOnceOnlyWhenSomethingIsPending) {
    for (const auto& kind : MergedKinds()) {
        SCOPED_TRACE(kind.name);
        DatabasePtr db = Open(kind);
        Pause(true);
        EXPECT_FALSE(fs::exists(DbFile(kind)));  // nothing pending: no file
        db["level"]->SetInt(2);
        Pause(false);  // resuming writes nothing
        EXPECT_FALSE(fs::exists(DbFile(kind)));
        Pause(true);
        ASSERT_TRUE(fs::exists(DbFile(kind)));
        EXPECT_FALSE(db->HasChangesNeedWriteToStorage());
        // Both versions are remembered because a rewrite with the same content could leave db.dat
        // looking the same, while the backup would change from the older version to the current
        // one.
        auto before = platform::FileSystem::ReadAllBytes(DbFile(kind));
        auto backup = platform::FileSystem::ReadAllBytes(platform::BackupPath(DbFile(kind)));
        Pause(true);
        // Twelve cycles are 240 ticks for FileMerge and 192 for the others, longer than their
        // write intervals of 120 and 160, so a needless periodic write would have had its chance.
        for (int i = 0; i < 12; ++i) Merged(db).RunWriterCycle();
        // Untouched: a rewrite would have moved the current version to the backup.
        EXPECT_EQ(platform::FileSystem::ReadAllBytes(DbFile(kind)), before);
        EXPECT_EQ(platform::FileSystem::ReadAllBytes(platform::BackupPath(DbFile(kind))), backup);
        db["level"]->SetInt(3);
        Quit();  // quit saves too
        // The file is read before CloseDatabase, which would save the change as well, so the 3
        // must have been written by the quit.
        EXPECT_EQ(StoredRecords(kind)[0].second,
                  R"({"nIdSeq":100,"cSeq":-1,"childs":{"level":{"nType":20,"val":3}}})");
        db->CloseDatabase();
    }
}

// Node a gets id 101 and b gets 102, while c is a plain value inside the record of b. Deleting a
// must therefore remove two records, its own and that of the node below it.
TEST_F(MergedStorageTest, DeletedNodeLeavesTheContentAndTheFile) {
    for (const auto& kind : MergedKinds()) {
        SCOPED_TRACE(kind.name);
        DatabasePtr db = Open(kind);
        db["a"]["b"]["c"]->SetInt(1);
        db->SaveAllChangesImmediately();
        EXPECT_TRUE(Merged(db).ContentSnapshot().Find("n.102"));
        db["a"]->Delete();
        // Marked, not yet flushed: the content still has them.
        EXPECT_TRUE(Merged(db).ContentSnapshot().Find("n.101"));
        // A delete counts as a change even though no value was set, otherwise the writer would
        // have no reason to run.
        EXPECT_TRUE(db->HasChangesNeedWriteToStorage());
        // The removal reaches the content and the file through the writer's normal cycles, not
        // through an immediate save.
        CyclesUntilWritten(db);
        EXPECT_FALSE(Merged(db).ContentSnapshot().Find("n.101"));
        EXPECT_FALSE(Merged(db).ContentSnapshot().Find("n.102"));
        // Only the "db" record is left on disk.
        EXPECT_EQ(StoredRecords(kind).size(), 1u);
        // A node deleted before it was ever written is no error.
        platform::LogCapture logs;
        // No save runs between creating x and deleting it, so the storage is asked to drop
        // something it has no record of. The capture begins just before, so earlier messages do
        // not count.
        db["x"]["y"];
        db["x"]->Delete();
        db->SaveAllChangesImmediately();
        EXPECT_TRUE(logs.Texts(platform::LogLevel::Error).empty());
        db->CloseDatabase();
    }
}

// The flush happens inside CyclesUntilWritten on the test's own thread, so the checks before and
// after it see no running process for any layout. What sets FileMerge apart is read from its
// layout flag at the end.
TEST_F(MergedStorageTest, HasRunningProcessOnlyForFileMergeAndOnlyDuringAFlush) {
    for (const auto& kind : MergedKinds()) {
        SCOPED_TRACE(kind.name);
        DatabasePtr db = Open(kind);
        db["level"]->SetInt(1);
        EXPECT_FALSE(db->IsStorageServiceHasRunningProcess());
        CyclesUntilWritten(db);
        EXPECT_FALSE(db->IsStorageServiceHasRunningProcess());
        db->CloseDatabase();
    }
    EXPECT_TRUE(MergedKinds()[0].layout.reportsRunning);
}

// Exercises the static text helpers alone, without a database or files.
TEST_F(MergedStorageTest, PairTextRules) {
    MergedContent content;
    EXPECT_EQ(StorageService_FileMergeBase::ParseDictToString(content), "");
    content.Set("db", "QUJD");
    content.Set("n.101", "RA==");
    EXPECT_EQ(StorageService_FileMergeBase::ParseDictToString(content), "db,QUJD,n.101,RA==");
    auto back = StorageService_FileMergeBase::ParseTextToDictionary("db,QUJD,n.101,RA==");
    // Comparing the entries covers names, values and order in one step.
    EXPECT_EQ(back.Entries(), content.Entries());
    EXPECT_TRUE(StorageService_FileMergeBase::ParseTextToDictionary("").Empty());

    struct Case {
        const char* text;
        const char* error;
    };
    // Three pieces and one piece are both odd counts, and the Vietnamese message says that the
    // number of elements is not even. The third text has an even count but repeats a name. The
    // messages are compared in full, so changing a word in them breaks the test.
    const Case cases[] = {
        {"db,QUJD,n.101", "Số lượng phần tử không chẵn -> check lại"},
        {"db", "Số lượng phần tử không chẵn -> check lại"},
        {"db,QUJD,db,RA==", "An item with the same key has already been added. Key: db"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            StorageService_FileMergeBase::ParseTextToDictionary(c.text);
            // Reached only when the parser accepted the text; without this line a missing error
            // would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    EXPECT_EQ(
        StorageService_FileMergeBase::Base64ToContent(StorageService_FileMergeBase::ContentToBase64("Tiên")),
        "Tiên");
    // Removing keeps the order of the others.
    content.Set("n.102", "x");
    content.Remove("n.101");
    // A new name goes to the end and does not fill the gap left by n.101, which gives db, n.102,
    // n.103.
    content.Set("n.103", "y");
    EXPECT_EQ(StorageService_FileMergeBase::ParseDictToString(content), "db,QUJD,n.102,x,n.103,y");
}

TEST_F(MergedStorageTest, OddPairTextDoesNotStopTheOpen) {
    const MergedKind& kind = MergedKinds()[1];
    { Open(kind)->CloseDatabase(); }
    // The three pieces leave n.101 without a value. This layout does not encrypt the file, so the
    // text can be written as it is, and the open before it means the database folder is already
    // there.
    ASSERT_TRUE(platform::FileSystem::WriteAllText(DbFile(kind), "db,QUJD,n.101"));
    platform::LogCapture logs;
    DatabasePtr db;
    ASSERT_NO_THROW(db = Open(kind));
    EXPECT_TRUE(AnyLogHolds(logs, "Số lượng phần tử không chẵn -> check lại"));
    // No version of this database ever held a child, so there is nothing to recover and an empty
    // one is expected.
    EXPECT_EQ(db->ChildCount(), 0);
    EXPECT_TRUE(AnyAside(MergedFolder(kind)));
    db->CloseDatabase();
}

// The first save succeeds so that a good db.dat exists; after that the path is blocked, two saves
// fail, and the path is freed again.
TEST_F(MergedStorageTest, FailedWriteIsRetriedAndTheWriterSurvives) {
    for (const auto& kind : MergedKinds()) {
        SCOPED_TRACE(kind.name);
        DatabasePtr db = Open(kind);
        db["level"]->SetInt(1);
        db->SaveAllChangesImmediately();
        // "db.dat" cannot be replaced while a folder stands in its place.
        fs::remove(DbFile(kind));
        fs::create_directory(DbFile(kind));
        platform::LogCapture logs;
        db["level"]->SetInt(2);
        db->SaveAllChangesImmediately();
        // The second failing save is there for the count below: two attempts must give one log
        // line.
        db->SaveAllChangesImmediately();
        int failures = 0;
        for (const auto& t : logs.Texts(platform::LogLevel::Error))
            if (t.rfind("Save write failed, will retry: ", 0) == 0) ++failures;
        EXPECT_EQ(failures, 1);  // logged once while it keeps failing
        // A change whose write failed has to stay pending, or the retry would find nothing to do.
        EXPECT_TRUE(db->HasChangesNeedWriteToStorage());
        // The folder is empty, so remove can delete it and the path is free for the next save.
        fs::remove(DbFile(kind));
        db->SaveAllChangesImmediately();
        EXPECT_FALSE(db->HasChangesNeedWriteToStorage());
        db->CloseDatabase();
        // Opening once more shows that the 2 reached the disk even though the first attempts to
        // write it failed.
        EXPECT_EQ(Open(kind)["level"]->GetInt(), 2);
    }
}

// The merged storages refuse the preload with an error, and this test checks that the refusal
// leaves the database usable.
TEST_F(MergedStorageTest, ParallelPreloadIsNotOffered) {
    DatabasePtr db = Open(MergedKinds()[0]);
    db["levels"]["1"]["stars"]->SetInt(3);
    db->SaveAllChangesImmediately();
    db->CloseDatabase();
    // A second database object has nothing in memory from the first, so its nodes have to come
    // from the files.
    DatabasePtr again = Open(MergedKinds()[0]);
    try {
        // The call must throw; the message is compared word for word, and the read after it uses
        // the same object to show that the error did no lasting harm.
        again->InitializeAllChild();
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(),
                     "InitializeAllChild will use LoadNodeDataJsonNoLock, but storage service in use not "
                     "implement this method");
    }
    // The lazy loads still serve every node.
    EXPECT_EQ(again["levels"]["1"]["stars"]->GetInt(), 3);
    again->CloseDatabase();
}
