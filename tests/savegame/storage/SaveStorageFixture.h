#pragma once
// A persistent data folder of its own per test, an engine with the dispatcher
// (its thread is the main thread), databases without a writer thread (the test
// steps the writer's cycles), and helpers to look at the files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/io/FileFaults.h"
#include "platform/io/FileSystem.h"
#include "reactive/MorvaneRx.h"
#include "savegame/security/SGAesEncrypt.h"
#include "savegame/security/SgPassManager.h"
#include "savegame/storage/LifecycleHooks.h"
#include "savegame/storage/StorageServiceProvider.h"
#include "savegame/storage/StorageService_FileSplit.h"
#include "savegame/tree/SaveGame.h"

namespace Morvane::SaveGameSystem::Testing {

namespace fs = std::filesystem;

// What a damaged save gives when the database opens again.
struct CorruptionExpect {
    int level;         // -1: the database starts empty
    int coin;          // -1: missing
    bool keptAside;    // a ".corrupt-" file in the folder
    bool folderAside;  // the whole folder moved aside
};

class SaveStorageTest : public ::testing::Test {
public:
    void SetUp() override {
        root = fs::temp_directory_path() / ("sg_store_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        SaveGame::SetPersistentDataPath(root.string());
        StorageServiceProvider::SetWriterThreadEnabled(false);
        engine = std::make_unique<platform::Engine>();
        engine->LoadEmptyScene("SaveTest");
        RxSystem::MorvaneRx::AutoInitialize();
        engine->RunFrame();
    }
    void TearDown() override {
        platform::FileFaults::Reset();
        SaveGame::ResetForTesting();
        RxSystem::MorvaneRx::ResetForTests();
        engine.reset();
        fs::remove_all(root);
    }

    // Forgets every database and empties the data folder: a fresh start for one case of a table.
    void ClearDataFolder() {
        SaveGame::ResetForTesting();
        fs::remove_all(root);
        fs::create_directories(root);
    }
    // The same n bytes on every run: damage for a save file.
    static std::vector<std::uint8_t> Random(std::size_t n) {
        std::mt19937 rng(7);
        std::vector<std::uint8_t> out(n);
        for (auto& b : out) b = static_cast<std::uint8_t>(rng());
        return out;
    }

    static void Pause(bool paused) { RxSystem::MorvaneRx::onApplicationPause.Emit(paused); }
    static void Quit() { RxSystem::MorvaneRx::onApplicationQuit.Emit(); }

    fs::path Folder(const std::string& id = "0") const {
        return root / "SaveGame" / "FileSplit" / ("db." + id);
    }
    static StorageService_FileSplit& Storage(const DatabasePtr& db) {
        return static_cast<StorageService_FileSplit&>(db->GetStorageService());
    }
    // Cycles until the writer has nothing pending (at most `limit`); returns how many ran.
    static int CyclesUntilWritten(const DatabasePtr& db, int limit = 20) {
        for (int i = 1; i <= limit; ++i) {
            Storage(db).RunWriterCycle();
            if (!db->HasChangesNeedWriteToStorage()) return i;
        }
        return -1;
    }
    // The record key of a database: its password's 32 ASCII bytes.
    Security::Bytes KeyOf(const std::string& id = "0") const {
        std::string pass =
            Security::SgPassManager::GetOrCreateDbPassInFile((Folder(id) / "dbp.dat").string(), id);
        return Security::SGAesEncrypt::GetKeyBytes(pass);
    }
    std::string Decrypt(const fs::path& file, const std::string& id = "0") const {
        auto bytes = platform::FileSystem::ReadAllBytes(file);
        if (!bytes || bytes->empty()) return "";
        auto plain = Security::SGAesEncrypt::DecryptBytes(*bytes, KeyOf(id));
        return std::string(plain.begin(), plain.end());
    }
    void WriteRecord(const fs::path& file, const std::string& text, const std::string& id = "0") const {
        auto bytes = Security::SGAesEncrypt::EncryptStringToBytes(text, KeyOf(id));
        ASSERT_TRUE(platform::FileSystem::WriteAllBytes(file, bytes));
    }
    static std::string Hex(const Security::Bytes& bytes) {
        static const char* digits = "0123456789abcdef";
        std::string out;
        for (auto b : bytes) {
            out += digits[b >> 4];
            out += digits[b & 15];
        }
        return out;
    }
    // The record text as the openssl command line decrypts it: an oracle independent of our code.
    std::string OpensslDecrypt(const fs::path& file, const std::string& id = "0") const {
        std::string cmd = "openssl enc -d -aes-256-cbc -K " + Hex(KeyOf(id)) + " -iv " +
                          Hex(Security::SGAesEncrypt::GetIV()) + " -in '" + file.string() + "' 2>/dev/null";
        std::string out;
        if (FILE* p = ::popen(cmd.c_str(), "r")) {
            char buffer[4096];
            std::size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
            ::pclose(p);
        }
        return out;
    }
    std::vector<std::string> FilesIn(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& f : platform::FileSystem::ListFiles(folder))
            names.push_back(fs::path(f).filename().string());
        return names;
    }
    bool AnyAside(const fs::path& folder) const {
        for (const auto& n : FilesIn(folder))
            if (n.find(".corrupt-") != std::string::npos) return true;
        return false;
    }

    fs::path root;
    std::unique_ptr<platform::Engine> engine;
};

}  // namespace Morvane::SaveGameSystem::Testing
