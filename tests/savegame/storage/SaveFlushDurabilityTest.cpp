// What a save does to make a change durable, seen through the file-call seam:
// the temporary file's sync and the folder's sync each count (a failure of
// either leaves the change pending), and a change stays reported as pending
// until its file is on disk, also while the flush is writing it. The node
// records of one flush share one folder sync, made before "db.dat" names them.

#include <mutex>
#include <vector>

#include "platform/core/Log.h"
#include "tests/savegame/storage/SaveStorageFixture.h"

using namespace Morvane::SaveGameSystem;
using namespace Morvane::SaveGameSystem::Testing;

using SaveFlushDurability = SaveStorageTest;

namespace {

bool WriteFailed(const platform::LogCapture& logs) {
    for (const auto& t : logs.Texts(platform::LogLevel::Error))
        if (t.rfind("Save write failed, will retry: ", 0) == 0) return true;
    return false;
}

}  // namespace

TEST_F(SaveFlushDurability, BothSyncsOfARecordWriteCount) {
    DatabasePtr db = SaveGame::Login();
    db["a"]->SetInt(1);
    db->SaveAllChangesImmediately();
    // One changed record (db.dat): the temporary's sync, then the folder's; no third.
    struct Case {
        int failingSync;
        bool fails;
        const char* what;
    };
    const Case cases[] = {
        {1, true, "the temporary file"}, {2, true, "the folder"}, {3, false, "nothing more"}};
    int value = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db["a"]->SetInt(++value);
        platform::LogCapture logs;
        platform::FileFaults::FailNth(platform::FileOperation::Sync, c.failingSync, EIO);
        db->SaveAllChangesImmediately();
        platform::FileFaults::Reset();
        EXPECT_EQ(WriteFailed(logs), c.fails);
        EXPECT_EQ(db->HasChangesNeedWriteToStorage(), c.fails);
        db->SaveAllChangesImmediately();  // the retry
        EXPECT_FALSE(db->HasChangesNeedWriteToStorage());
        EXPECT_NE(OpensslDecrypt(Folder() / "db.dat").find("\"val\":" + std::to_string(value)),
                  std::string::npos);
    }
}

TEST_F(SaveFlushDurability, AChangeIsPendingWhileItsFileIsBeingWritten) {
    DatabasePtr db = SaveGame::Login();
    db["money"]["coin"]->SetInt(1);
    db["level"]->SetInt(1);
    // The marks are cleared at the snapshot; during the writes that follow the
    // records are in flight and must still count as not on disk.
    std::vector<bool> pendingDuringWrites;
    platform::FileFaults::SetObserver([&](platform::FileOperation op) {
        if (op == platform::FileOperation::Sync)
            pendingDuringWrites.push_back(db->HasChangesNeedWriteToStorage());
    });
    db->SaveAllChangesImmediately();
    platform::FileFaults::Reset();
    ASSERT_GE(pendingDuringWrites.size(), 4u);  // two records, two syncs each
    for (bool pending : pendingDuringWrites) EXPECT_TRUE(pending);
    EXPECT_FALSE(db->HasChangesNeedWriteToStorage());
}

TEST_F(SaveFlushDurability, ManyRecordsShareOneFolderSyncThatComesBeforeDbDat) {
    constexpr int kRecords = 20;
    DatabasePtr db = SaveGame::Login();
    for (int i = 0; i < kRecords; ++i) db["recs"][i]["v"]->SetInt(1);
    db->SaveAllChangesImmediately();
    auto changeAll = [&](int value) {
        for (int i = 0; i < kRecords; ++i) db["recs"][i]["v"]->SetInt(value);
        db["level"]->SetInt(value);
    };

    // Each file's temporary is synced; the node records' renames share one
    // folder sync, and "db.dat" comes only after it, with its own.
    changeAll(2);
    std::mutex mutex;
    std::vector<platform::FileOperation> operations;
    platform::FileFaults::SetObserver([&](platform::FileOperation op) {
        std::lock_guard<std::mutex> lock(mutex);
        operations.push_back(op);
    });
    db->SaveAllChangesImmediately();
    platform::FileFaults::Reset();
    EXPECT_FALSE(db->HasChangesNeedWriteToStorage());
    int syncs = 0, renames = 0;
    std::size_t nodeFolderSync = 0;
    for (std::size_t i = 0; i < operations.size(); ++i) {
        if (operations[i] == platform::FileOperation::Rename) ++renames;
        if (operations[i] == platform::FileOperation::Sync && ++syncs == kRecords + 1) nodeFolderSync = i;
    }
    EXPECT_EQ(syncs, kRecords + 3);  // K temporaries, the folder, db.dat's temporary, the folder
    ASSERT_GT(nodeFolderSync, 0u);
    int renamesBefore = 0;
    for (std::size_t i = 0; i < nodeFolderSync; ++i)
        renamesBefore += operations[i] == platform::FileOperation::Rename;
    EXPECT_EQ(renamesBefore, kRecords);  // every node record in place, none of db.dat's steps yet
    EXPECT_EQ(renames, kRecords + 2);    // db.dat: its backup and itself

    // When that folder sync fails, "db.dat" keeps naming only what is durable:
    // it is not written, and the whole flush is retried.
    changeAll(3);
    platform::LogCapture logs;
    platform::FileFaults::FailNth(platform::FileOperation::Sync, kRecords + 1, EIO);
    db->SaveAllChangesImmediately();
    platform::FileFaults::Reset();
    EXPECT_TRUE(WriteFailed(logs));
    EXPECT_TRUE(db->HasChangesNeedWriteToStorage());
    EXPECT_NE(OpensslDecrypt(Folder() / "db.dat").find("\"level\":{\"nType\":20,\"val\":2}"),
              std::string::npos);
    db->SaveAllChangesImmediately();
    EXPECT_FALSE(db->HasChangesNeedWriteToStorage());
    EXPECT_NE(OpensslDecrypt(Folder() / "db.dat").find("\"level\":{\"nType\":20,\"val\":3}"),
              std::string::npos);
    SaveGame::Logout();
    EXPECT_EQ(SaveGame::Login()["recs"][kRecords - 1]["v"]->GetInt(), 3);
}
