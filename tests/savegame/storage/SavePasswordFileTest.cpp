// The database password file: a verified backup from its first write, a
// missing backup made again at login, and a write that a fault cuts short
// never leaves a partial password file behind.

#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "tests/savegame/storage/SaveStorageFixture.h"

using namespace Morvane::SaveGameSystem;
using namespace Morvane::SaveGameSystem::Testing;

class SavePasswordFile : public SaveStorageTest {
public:
    fs::path PassFile() const { return Folder() / "dbp.dat"; }
    fs::path PassBackup() const { return platform::BackupPath(PassFile()); }
    // The password a password file holds ("" when it has none).
    static std::string PassIn(const fs::path& file) {
        auto text = platform::FileSystem::ReadAllText(file);
        if (!text || text->empty()) return "";
        try {
            return Security::SGAesEncrypt::DecryptString(*text, Security::SgPassManager::GetP("0"));
        } catch (const std::exception&) {
            return "";
        }
    }
};

TEST_F(SavePasswordFile, TheFirstWriteKeepsAVerifiedBackup) {
    SaveGame::Login();
    const std::string pass = PassIn(PassFile());
    EXPECT_EQ(pass.size(), 32u);
    EXPECT_EQ(PassIn(PassBackup()), pass);
}

TEST_F(SavePasswordFile, AMissingOrDifferentBackupIsMadeAgainAtLogin) {
    {
        DatabasePtr db = SaveGame::Login();
        db["level"]->SetInt(4);
        SaveGame::Logout();
    }
    const std::string pass = PassIn(PassFile());
    const std::string other = Security::SGAesEncrypt::EncryptString("0123456789abcdefghijABCDEFGHIJ!!",
                                                                    Security::SgPassManager::GetP("0"));
    const std::pair<const char*, std::function<void()>> damages[] = {
        {"backup removed", [&] { fs::remove(PassBackup()); }},
        {"backup blank", [&] { platform::FileSystem::WriteAllText(PassBackup(), "  \n"); }},
        {"backup holds another password", [&] { platform::FileSystem::WriteAllText(PassBackup(), other); }},
        {"backup not Base64", [&] { platform::FileSystem::WriteAllText(PassBackup(), "%%%"); }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        damage();
        DatabasePtr db = SaveGame::Login();
        EXPECT_EQ(db["level"]->GetInt(), 4);
        EXPECT_EQ(PassIn(PassBackup()), pass);
        SaveGame::Logout();
        // The repaired backup alone now serves when the main file is lost.
        fs::remove(PassFile());
        EXPECT_EQ(SaveGame::Login()["level"]->GetInt(), 4);
        EXPECT_EQ(PassIn(PassFile()), pass);
        SaveGame::Logout();
    }
}

TEST_F(SavePasswordFile, AWriteCutShortLeavesNoPartialPasswordFile) {
    // The first write of the password goes out a few bytes at a time, and its
    // second piece fails: nothing of it may remain in the folder, so the open
    // takes a fresh password instead of moving a "damaged" database aside.
    platform::FileFaults::LimitWriteSize(4);
    platform::FileFaults::FailNth(platform::FileOperation::Write, 2, ENOSPC);
    platform::LogCapture logs;
    DatabasePtr db = SaveGame::Login();
    platform::FileFaults::Reset();
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(
        logs.Contains(platform::LogLevel::Error, "Get DB Pass Error -> Move database aside and re-create"));
    EXPECT_FALSE(fs::exists(root / "SaveGame" / "FileSplit" / "db.0.corrupt-1"));
    EXPECT_EQ(PassIn(PassFile()).size(), 32u);
    EXPECT_EQ(PassIn(PassBackup()), PassIn(PassFile()));
    for (const auto& name : FilesIn(Folder())) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    db["a"]->SetInt(1);
    SaveGame::Logout();
    EXPECT_EQ(SaveGame::Login()["a"]->GetInt(), 1);
}

TEST_F(SavePasswordFile, ANewPasswordThatCannotBeStoredGivesNoHandle) {
    // A full disk: every write fails, so the new database's password can be
    // stored neither the first time nor after the folder is made again.
    platform::FileFaults::SetObserver([](platform::FileOperation operation) {
        if (operation == platform::FileOperation::Write)
            platform::FileFaults::FailNth(platform::FileOperation::Write, 1, ENOSPC);
    });
    platform::LogCapture logs;
    DatabasePtr db;
    ASSERT_NO_THROW(db = SaveGame::Login());
    EXPECT_EQ(db, nullptr);
    EXPECT_FALSE(SaveGame::IsLoggedIn("0"));
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Database could not be opened: 0"));
    EXPECT_FALSE(fs::exists(PassFile()));
    // The disk has room again: the next login makes the database.
    platform::FileFaults::Reset();
    db = SaveGame::Login();
    ASSERT_NE(db, nullptr);
    db["a"]->SetInt(1);
    SaveGame::Logout();
    EXPECT_EQ(SaveGame::Login()["a"]->GetInt(), 1);
}
