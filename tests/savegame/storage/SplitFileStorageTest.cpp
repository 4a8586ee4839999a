// The split-file storage: files and their exact contents (checked with the
// openssl command line), the writer's timing on stepped cycles, the pause and
// quit saves, deletion, reload, and the login registry.

#include "platform/core/Log.h"
#include "tests/savegame/storage/SaveStorageFixture.h"

using namespace Morvane::SaveGameSystem;
using namespace Morvane::SaveGameSystem::Testing;
using platform::Decimal;

using SplitFileStorage = SaveStorageTest;

// With no writer thread running, time moves only when the test steps a cycle, so each file appears
// at an exact step. Login by itself creates the folder and the password file but no record,
// because nothing has changed yet.
TEST_F(SplitFileStorage, FirstStartWritesThePasswordAndTheRecordOnlyAfterAChange) {
    DatabasePtr db = SaveGame::Login();
    EXPECT_TRUE(fs::is_directory(Folder()));
    EXPECT_TRUE(fs::exists(Folder() / "dbp.dat"));
    EXPECT_FALSE(fs::exists(Folder() / "db.dat"));
    EXPECT_EQ(db->NodeIdSeq(), 100);
    EXPECT_EQ(db->ChildCount(), 0);
    db["level"]->SetInt(3);
    // Stamped at tick 0: not at 0 or 20, written at 40.
    Storage(db).RunWriterCycle();
    Storage(db).RunWriterCycle();
    EXPECT_FALSE(fs::exists(Folder() / "db.dat"));
    Storage(db).RunWriterCycle();
    ASSERT_TRUE(fs::exists(Folder() / "db.dat"));
    EXPECT_FALSE(db->HasChangesNeedWriteToStorage());
    // The sequence stays at 100 because a plain value is stored inline in its parent's record.
    // Only a child that has children of its own takes a node id.
    EXPECT_EQ(OpensslDecrypt(Folder() / "db.dat"),
              R"({"nIdSeq":100,"cSeq":-1,"childs":{"level":{"nType":20,"val":3}}})");
}

// These strings pin the on-disk format: key order, type numbers and spacing. A change that alters
// them also alters how existing saves are read.
TEST_F(SplitFileStorage, RecordFilesMatchTheExampleByteForByte) {
    DatabasePtr db = SaveGame::Login();
    db["level"]->SetInt(3);
    // Indexing through "money" makes it a node, which takes id 101 (the sequence moves from 100 to
    // 101) and a file of its own. The parent record keeps only its type and id, and the value sits
    // in n.101.dat as a string.
    db["money"]["coin"]->SetDecimal(Decimal(200));
    db->SaveAllChangesImmediately();
    EXPECT_EQ(
        OpensslDecrypt(Folder() / "db.dat"),
        R"({"nIdSeq":101,"cSeq":-1,"childs":{"level":{"nType":20,"val":3},"money":{"nType":1,"nId":101}}})");
    EXPECT_EQ(OpensslDecrypt(Folder() / "n.101.dat"),
              R"({"cSeq":-1,"childs":{"coin":{"nType":23,"val":"200"}}})");
    // The password file is Base64 text of the password under the master key.
    auto text = platform::FileSystem::ReadAllText(Folder() / "dbp.dat");
    ASSERT_TRUE(text);
    std::string pass = Security::SGAesEncrypt::DecryptString(*text, Security::SgPassManager::GetP("0"));
    EXPECT_EQ(pass.size(), 32u);
    // KeyOf goes through the password manager, while the lines above decrypt the file by hand. The
    // two agree only if the manager reads the password already on disk instead of making a new
    // one.
    EXPECT_EQ(Security::SGAesEncrypt::GetKeyBytes(pass), KeyOf());
}

// No writer cycle runs here, so the final save made by Logout is what carries these values to the
// second login.
TEST_F(SplitFileStorage, ValuesSurviveARestart) {
    {
        DatabasePtr db = SaveGame::Login();
        db["level"]->SetInt(7);
        // The trailing zero matters: the text must come back as "12.50" and not "12.5", so the
        // decimal's scale has to survive the round trip.
        db["money"]["coin"]->SetDecimal(Decimal::Parse("12.50"));
        db["money"]["debt"]->SetDecimal(Decimal::Parse("-3.25"));
        db["big"]->SetLong(12345678901234567LL);
        // Quotes, a line break and non-ASCII letters exercise the escaping of the JSON text in
        // both directions.
        db["name"]->SetString("Tiền \"vàng\"\n");
        db["day"]->SetDate(platform::DateTime(2024, 3, 5));
        db["flags"]["sound"]->SetBool(true);
        db["vol"]->SetFloat(0.75f);
        SaveGame::Logout();
    }
    DatabasePtr db = SaveGame::Login();
    EXPECT_EQ(db["level"]->GetInt(), 7);
    EXPECT_EQ(db["money"]["coin"]->GetDecimal().ToString(), "12.50");
    EXPECT_EQ(db["money"]["debt"]->GetDecimal().ToString(), "-3.25");
    EXPECT_EQ(db["big"]->GetLong(), 12345678901234567LL);
    EXPECT_EQ(db["name"]->GetString(), "Tiền \"vàng\"\n");
    EXPECT_EQ(db["day"]->GetDate(), platform::DateTime(2024, 3, 5));
    EXPECT_TRUE(db["flags"]["sound"]->GetBool());
    EXPECT_EQ(db["vol"]->GetFloat(), 0.75f);
    // "money" took 101 and "flags" took 102, while the plain values took none. The sequence must
    // be restored on open, or a new node would reuse the id, and so the file, of an existing one.
    EXPECT_EQ(db->NodeIdSeq(), 102);
}

// Two limits work together: a change is written once 40 ticks pass without another, and a steady
// stream of changes is still written every 120 ticks.
TEST_F(SplitFileStorage, BurstIsWrittenEvery120TicksAndOnce40TicksAfterItEnds) {
    DatabasePtr db = SaveGame::Login();
    auto& storage = Storage(db);
    std::vector<std::uint64_t> writes;
    for (int i = 0; i < 27; ++i) {  // changes at ticks 0..520
        db["n"]->SetInt(i);         // one change per cycle
        // Read before the cycle, because running the cycle moves the clock on by 20.
        std::uint64_t tick = storage.CurrentMillisecond();
        storage.RunWriterCycle();
        // A change was made just before this cycle, so nothing pending means that this very cycle
        // wrote it.
        if (!db->HasChangesNeedWriteToStorage()) writes.push_back(tick);
    }
    // After the write at 120 the next change comes at 140, yet the next write is at 240 and not
    // 260. The 120 ticks therefore run from the previous write, not from the first change after
    // it.
    EXPECT_EQ(writes, (std::vector<std::uint64_t>{120, 240, 360, 480}));
    // The clock now stands at 540, so the last change was at 520. The cycle at 540 is too early
    // and the one at 560 writes.
    std::uint64_t last = storage.CurrentMillisecond() - 20;
    for (int i = 0; i < 5; ++i) {
        std::uint64_t tick = storage.CurrentMillisecond();
        storage.RunWriterCycle();
        if (!db->HasChangesNeedWriteToStorage()) {
            EXPECT_EQ(tick, last + 40);
            break;
        }
    }
    EXPECT_FALSE(db->HasChangesNeedWriteToStorage());
}

// No cycle is stepped, so only the pause and quit signals can cause these writes. The checks
// follow each signal directly, which requires the save to finish before Emit returns.
TEST_F(SplitFileStorage, PauseAndQuitWriteAtOnce) {
    DatabasePtr db = SaveGame::Login();
    db["a"]->SetInt(1);
    Pause(false);  // resuming does nothing
    EXPECT_TRUE(db->HasChangesNeedWriteToStorage());
    Pause(true);
    EXPECT_FALSE(db->HasChangesNeedWriteToStorage());
    EXPECT_NE(OpensslDecrypt(Folder() / "db.dat").find(R"("a":{"nType":20,"val":1})"), std::string::npos);
    db["a"]->SetInt(2);
    Quit();
    EXPECT_FALSE(db->HasChangesNeedWriteToStorage());
    EXPECT_NE(OpensslDecrypt(Folder() / "db.dat").find(R"("a":{"nType":20,"val":2})"), std::string::npos);
}

TEST_F(SplitFileStorage, DeletedNodeFileDisappearsAtTheNextFlush) {
    platform::LogCapture logs;
    DatabasePtr db = SaveGame::Login();
    db["keep"]["x"]->SetInt(1);
    // "keep" is node 101, "gone" is 102 and "sub" is 103. Deleting "gone" must remove the files of
    // the whole subtree, so 103 has to go as well.
    db["gone"]["sub"]["y"]->SetInt(2);
    db->SaveAllChangesImmediately();
    EXPECT_TRUE(fs::exists(Folder() / "n.102.dat"));
    EXPECT_TRUE(fs::exists(Folder() / "n.103.dat"));
    db->DeleteChild("gone");
    db["never"]["z"];
    db->DeleteChild("never");  // deleted before its file was ever written
    db->SaveAllChangesImmediately();
    EXPECT_TRUE(fs::exists(Folder() / "n.101.dat"));
    EXPECT_FALSE(fs::exists(Folder() / "n.102.dat"));
    EXPECT_FALSE(fs::exists(Folder() / "n.103.dat"));
    EXPECT_FALSE(fs::exists(Folder() / "n.104.dat"));
    // Node 104 never had a file, so the flush must treat a missing file as already deleted and not
    // report an error.
    EXPECT_TRUE(logs.Texts(platform::LogLevel::Error).empty());
    EXPECT_TRUE(logs.Texts(platform::LogLevel::Exception).empty());
}

// The first session changes nothing and so leaves no "db.dat" and no backup of one. The empty file
// is then all that the second open has to read, and it counts as an empty database, not as damage.
TEST_F(SplitFileStorage, ZeroByteDatabaseRecordReadsAsEmptyWithoutError) {
    fs::create_directories(Folder());
    {
        DatabasePtr db = SaveGame::Login();
        SaveGame::Logout();
    }
    platform::FileSystem::WriteAllBytes(Folder() / "db.dat", {});
    platform::LogCapture logs;
    DatabasePtr db = SaveGame::Login();
    EXPECT_EQ(db->ChildCount(), 0);
    EXPECT_TRUE(logs.Texts(platform::LogLevel::Error).empty());
    EXPECT_TRUE(logs.Texts(platform::LogLevel::Exception).empty());
}

// Closing does not invalidate the object: reads and writes still work in memory. The notice
// appears once for the two changes, while an explicit save is reported as an error and creates no
// file.
TEST_F(SplitFileStorage, ClosedDatabaseKeepsChangesInMemoryAndSaysSoOnce) {
    platform::LogCapture logs;
    DatabasePtr db = SaveGame::Login();
    db->CloseDatabase();
    db->CloseDatabase();  // a second close does nothing
    db["a"]->SetInt(1);
    db["a"]->SetInt(2);
    EXPECT_EQ(db["a"]->GetInt(), 2);
    EXPECT_EQ(logs.Count("Database closed, changes are kept in memory only: 0"), 1);
    db->SaveAllChangesImmediately();
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Cannot save because database closed"));
    EXPECT_FALSE(fs::exists(Folder() / "db.dat"));
}

TEST_F(SplitFileStorage, LoginRegistry) {
    platform::LogCapture logs;
    DatabasePtr abc = SaveGame::Login("ABC");
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Info, "<color=green>Login thành công: abc</color>"));
    EXPECT_TRUE(fs::is_directory(Folder("abc")));
    EXPECT_TRUE(SaveGame::IsLoggedIn("abc"));
    EXPECT_EQ(SaveGame::Login("abc"), abc);
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Info, "<color=green>Đã login trước đó rồi</color>"));
    // Closed directly, without Logout, so the registry may still hold this object. The next Login
    // must open a new database and not hand back the closed one.
    abc->CloseDatabase();
    DatabasePtr again = SaveGame::Login("abc");
    EXPECT_NE(again, abc);
    EXPECT_FALSE(again->IsDatabaseClosed());

    DatabasePtr def = SaveGame::Default();
    EXPECT_EQ(def->DatabaseId(), "0");
    SaveGame::SetDefaultDatabase("nobody");
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Error,
                              "Chưa login database với id này nên không thể set làm default: nobody"));
    // A refused id leaves the earlier default in place.
    EXPECT_EQ(SaveGame::Default(), def);
    SaveGame::SetDefaultDatabase("abc");
    EXPECT_EQ(SaveGame::Default(), again);
    SaveGame::Logout("nobody");
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Info, "Database chưa login nên không cần logout: nobody"));
    SaveGame::Logout("abc");
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Info, "<color=green>Logout thành công: abc</color>"));
    EXPECT_TRUE(again->IsDatabaseClosed());
}

// Login, OpenDatabase and Shared must all return the same object for an id. Two objects on one
// folder would each write their own "db.dat" over the other's.
TEST_F(SplitFileStorage, OneDatabasePerFolderInAProcess) {
    DatabasePtr shared = SaveGame::Login("shared");
    EXPECT_EQ(SaveGame::Shared(), shared);
    EXPECT_EQ(SaveGame::OpenDatabase("shared"), shared);
    DatabasePtr other = SaveGame::OpenDatabase("solo");
    EXPECT_EQ(SaveGame::OpenDatabase("solo"), other);
    EXPECT_EQ(SaveGame::Login("solo"), other);
}

TEST_F(SplitFileStorage, DatabaseIdsThatNameOtherFoldersAreRefused) {
    // A database "0" kept aside once, so that an id naming its folder would open it.
    {
        DatabasePtr db = SaveGame::Login();
        db["level"]->SetInt(1);
        SaveGame::Logout();
        fs::rename(Folder(), root / "SaveGame" / "FileSplit" / "db.0.corrupt-1");
    }
    platform::LogCapture logs;
    // One character past the limit, to test the boundary itself; the loop further down opens an id
    // of exactly the maximum length.
    const std::string tooLong(SaveGame::kMaxDatabaseIdLength + 1, 'a');
    for (const std::string& id :
         {std::string("../x"), std::string("a/b"), std::string("a\\b"), std::string(".."),
          std::string("0.corrupt-1"), std::string("x.CORRUPT-2"), tooLong, std::string(300, 'b')}) {
        SCOPED_TRACE(id.substr(0, 20));
        DatabasePtr db;
        // A refusal is a null result and a log line, never an exception, even for the id of 300
        // characters.
        ASSERT_NO_THROW(db = SaveGame::Login(id));
        EXPECT_EQ(db, nullptr);
        EXPECT_TRUE(logs.Contains(platform::LogLevel::Error,
                                  "Database id cannot name a folder: " + SaveGame::NormalizeDatabaseId(id)));
        EXPECT_EQ(SaveGame::OpenDatabase(id), nullptr);
    }
    EXPECT_FALSE(fs::exists(root / "SaveGame" / "x"));
    // The longest id that is allowed opens, and so does an id that only looks like the mark.
    for (const std::string& id :
         {std::string(SaveGame::kMaxDatabaseIdLength, 'c'), std::string("corrupt-1")}) {
        DatabasePtr db = SaveGame::Login(id);
        ASSERT_NE(db, nullptr) << id;
        db["a"]->SetInt(1);
        SaveGame::Logout(id);
        EXPECT_EQ(SaveGame::Login(id)["a"]->GetInt(), 1);
    }
}

TEST_F(SplitFileStorage, EveryRegistryOperationTakesAnIdInAnyCase) {
    platform::LogCapture logs;
    DatabasePtr abc = SaveGame::Login("ABC");
    for (const char* id : {"ABC", "abc", "aBc"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(SaveGame::IsLoggedIn(id));
        EXPECT_EQ(SaveGame::GetDatabaseLoggedIn(id), abc);
        EXPECT_EQ(SaveGame::Login(id), abc);
    }
    SaveGame::SetDefaultDatabase("AbC");
    EXPECT_EQ(SaveGame::Default(), abc);
    SaveGame::Logout("ABC");
    EXPECT_TRUE(abc->IsDatabaseClosed());
    EXPECT_FALSE(SaveGame::IsLoggedIn("abc"));
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Info, "<color=green>Logout thành công: abc</color>"));
    // The default was the logged-out database: the next Default logs in "0".
    EXPECT_EQ(SaveGame::Default()->DatabaseId(), "0");
}

TEST_F(SplitFileStorage, FailedWriteStaysPendingIsLoggedOnceAndIsRetried) {
    platform::LogCapture logs;
    DatabasePtr db = SaveGame::Login();
    db["a"]->SetInt(1);
    db->SaveAllChangesImmediately();
    db["a"]->SetInt(2);
    // Every write fails for a while: the change stays pending, one log line.
    for (int i = 0; i < 5; ++i) {
        // Armed again before each cycle so that the next write fails too. A change falls due 40
        // ticks after it is made, which is the third of these five cycles.
        platform::FileFaults::FailNth(platform::FileOperation::Write, 1, ENOSPC);
        Storage(db).RunWriterCycle();
    }
    EXPECT_TRUE(db->HasChangesNeedWriteToStorage());
    int failures = 0;
    for (const auto& t : logs.Texts(platform::LogLevel::Error))
        if (t.rfind("Save write failed, will retry: ", 0) == 0) ++failures;
    EXPECT_EQ(failures, 1);
    // The failed attempts must leave the previous record readable, so the old value is still on
    // disk.
    EXPECT_NE(OpensslDecrypt(Folder() / "db.dat").find(R"("val":1)"), std::string::npos);
    platform::FileFaults::Reset();
    // The helper returns -1 if changes are still pending after its last cycle, so a positive
    // result means that the retry succeeded without a new change to trigger it.
    EXPECT_GT(CyclesUntilWritten(db), 0);
    EXPECT_NE(OpensslDecrypt(Folder() / "db.dat").find(R"("val":2)"), std::string::npos);
}
