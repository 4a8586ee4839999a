// What a save does to make a change durable, seen through the file-call seam:
// the temporary file's sync and the folder's sync each count (a failure of
// either leaves the change pending), and a change stays reported as pending
// until its file is on disk, also while the flush is writing it.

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
