// Opening a save folder built from damaged files: the login always gives a
// database (only regular files are made, so nothing may refuse the open),
// every record reached reads without a crash, the writer's first cycle runs,
// and a change made then is written and read back by the next login, which
// finds the same top-level keys and kinds.
//
// Input: sections, each a header line "=== <file> <form>" and the file's
// content up to the next header. <file> is db.dat, db.dat.bak, dbp.dat,
// dbp.dat.bak or n.<id>.dat; <form> is "record" (the content encrypted under
// the database's password), "other" (encrypted under another password),
// "raw" (the content as it is), "pass" (a password file holding the
// database's password) or "otherpass" (one holding another password).

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "platform/core/Log.h"
#include "platform/io/FileSystem.h"
#include "savegame/security/SGAesEncrypt.h"
#include "savegame/security/SgPassManager.h"
#include "savegame/storage/StorageServiceProvider.h"
#include "savegame/storage/StorageService_FileSplit.h"
#include "savegame/tree/SaveGame.h"

namespace fs = std::filesystem;
using namespace Morvane::SaveGameSystem;
using Security::SGAesEncrypt;
using Security::SgPassManager;

namespace {

constexpr const char* kPass = "Fz0123456789abcdefghijklmnopqrs!";
constexpr const char* kOtherPass = "Ot0123456789ABCDEFGHIJKLMNOPQRS#";
constexpr int kMaxNodesRead = 2000;

const fs::path& Root() {
    // Never destroyed, so that the exit handler below can still remove it.
    static const fs::path* root = [] {
        // A memory-backed folder where there is one: every save syncs its files.
        fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        auto* path = new fs::path(base / ("fuzz_save_folder_" + std::to_string(::getpid())));
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(Root(), ec);
        });
        SaveGame::SetPersistentDataPath(path->string());
        StorageServiceProvider::SetWriterThreadEnabled(false);
        platform::Log::SetStandardErrorEnabled(false);
        return path;
    }();
    return *root;
}

bool IsFolderFileName(std::string_view name) {
    if (name == "db.dat" || name == "db.dat.bak" || name == "dbp.dat" || name == "dbp.dat.bak") return true;
    if (name.size() < 7 || name.size() > 14 || name.substr(0, 2) != "n." ||
        name.substr(name.size() - 4) != ".dat")
        return false;
    for (char c : name.substr(2, name.size() - 6))
        if (c < '0' || c > '9') return false;
    return true;
}

std::vector<std::uint8_t> Encrypted(const std::string& text, const char* pass) {
    return SGAesEncrypt::EncryptStringToBytes(text, SGAesEncrypt::GetKeyBytes(pass));
}

std::string PassFileText(const char* pass) {
    return SGAesEncrypt::EncryptString(pass, SgPassManager::GetP("0"));
}

// Writes the sections of the input into the folder.
void BuildFolder(std::string_view input, const fs::path& folder) {
    std::size_t at = input.find("=== ");
    while (at != std::string_view::npos) {
        const std::size_t lineEnd = input.find('\n', at);
        if (lineEnd == std::string_view::npos) return;
        const std::string_view header = input.substr(at + 4, lineEnd - at - 4);
        // The newline that ends this header may already begin the next one.
        const std::size_t next = input.find("\n=== ", lineEnd);
        const std::size_t contentStart = lineEnd + 1;
        std::string content;
        if (next == std::string_view::npos)
            content = std::string(input.substr(std::min(contentStart, input.size())));
        else if (next > lineEnd)
            content = std::string(input.substr(contentStart, next - contentStart));
        at = next == std::string_view::npos ? next : next + 1;

        const std::size_t space = header.find(' ');
        if (space == std::string_view::npos) continue;
        const std::string_view name = header.substr(0, space);
        const std::string_view form = header.substr(space + 1);
        if (!IsFolderFileName(name)) continue;
        const fs::path path = folder / std::string(name);
        if (form == "record") {
            platform::FileSystem::WriteAllBytes(path, Encrypted(content, kPass));
        } else if (form == "other") {
            platform::FileSystem::WriteAllBytes(path, Encrypted(content, kOtherPass));
        } else if (form == "raw") {
            platform::FileSystem::WriteAllText(path, content);
        } else if (form == "pass") {
            platform::FileSystem::WriteAllText(path, PassFileText(kPass));
        } else if (form == "otherpass") {
            platform::FileSystem::WriteAllText(path, PassFileText(kOtherPass));
        }
    }
}

// Reads every value and every object record below the holder (bounded).
template <typename Holder>
void ReadAll(Holder& holder, int depth, int& budget) {
    if (depth > 16) return;
    for (const auto& key : holder.ChildKeys()) {
        if (--budget < 0) return;
        SGNodePtr child;
        if (!holder.TryGetChild(key, child) || !child) continue;
        if (child->IsPrimitive()) {
            try {
                (void)child->GetString();
            } catch (const std::exception&) {
                // a number or another kind: the getters refuse it
            }
            continue;
        }
        ReadAll(*child, depth + 1, budget);
    }
}

std::vector<std::pair<std::string, int>> TopLevel(const DatabasePtr& db) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& key : db->ChildKeys()) {
        SGNodePtr child;
        if (db->TryGetChild(key, child) && child)
            out.emplace_back(key, static_cast<int>(child->GetNodeType()));
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& root = Root();
    std::error_code ec;
    fs::remove_all(root, ec);
    const fs::path folder = root / "SaveGame" / "FileSplit" / "db.0";
    fs::create_directories(folder);
    BuildFolder(std::string_view(reinterpret_cast<const char*>(data), size), folder);

    platform::LogCapture quiet;  // damage is logged; keep it off the fuzzer's output
    DatabasePtr db = SaveGame::Login();
    FUZZ_CHECK(db);
    int budget = kMaxNodesRead;
    ReadAll(*db, 0, budget);
    static_cast<StorageService_FileSplit&>(db->GetStorageService()).RunWriterCycle();
    db["fuzz-mark"]->SetInt(12345);
    const auto before = TopLevel(db);
    SaveGame::Logout();

    DatabasePtr again = SaveGame::Login();
    FUZZ_CHECK(again);
    FUZZ_CHECK(again["fuzz-mark"]->GetInt(-1) == 12345);
    FUZZ_CHECK(TopLevel(again) == before);
    budget = kMaxNodesRead;
    ReadAll(*again, 0, budget);
    SaveGame::Logout();
    SaveGame::ResetForTesting();
    return 0;
}
