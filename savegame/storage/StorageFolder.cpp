/*
 * Looks after a database folder on disk: it reads files with retries, keeps damaged ones under
 * free ".corrupt-<n>" names, clears leftovers of interrupted writes and obtains the record key.
 * PrepareDatabasePassword ties these together: it checks for a stored password, moves the folder
 * aside if records exist without one, then reads or creates the password and turns it into key
 * bytes. The helpers share no state, so the caller must hold the folder's lock before using those
 * that delete or move files.
 */
#include "savegame/storage/StorageFolder.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/core/Log.h"
#include "platform/io/FileSystem.h"
#include "savegame/security/SgPassManager.h"

namespace Morvane::SaveGameSystem::StorageFolder {

namespace fs = std::filesystem;
using platform::Log;
using Security::SGAesEncrypt;
using Security::SgPassManager;

namespace {
constexpr int kReadAttempts = 3;
}

std::string FillFormat(const char* format, const std::string& value) {
    std::string out(format);
    auto at = out.find("{0}");
    // The 3 is the length of "{0}": "db_{0}" with "7" gives "db_7". A format without the mark
    // comes back unchanged.
    if (at != std::string::npos) out.replace(at, 3, value);
    return out;
}

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path, std::string* error) {
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        // Checked again before each try, so a file that is absent or vanishes between tries ends
        // the read at once.
        if (!platform::FileSystem::FileExists(path)) return std::nullopt;
        if (auto bytes = platform::FileSystem::ReadAllBytes(path, error)) return bytes;
        // The pause grows with each failed try: 2, 4, then 6 ms, so a file that stays unreadable
        // costs about 12 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(2 * (attempt + 1)));
    }
    return std::nullopt;
}

std::string FreeAsidePath(const std::string& path) {
    for (int n = 1;; ++n) {
        // With "a.dat.corrupt-1" already there, "a.dat" gets "a.dat.corrupt-2", so earlier kept
        // copies stay. Folders are named the same way.
        std::string candidate = path + ".corrupt-" + std::to_string(n);
        std::error_code ec;
        if (!fs::exists(candidate, ec)) return candidate;
    }
}

void KeepAside(const std::string& path) {
    std::string aside = FreeAsidePath(path);
    std::string error;
    if (platform::FileSystem::MoveFile(path, aside, false, &error))
        Log::Error("Damaged save file kept aside as " + aside);
    else
        Log::Error("Damaged save file could not be kept aside: " + error);
}

void CopyAside(const std::string& path) {
    std::string aside = FreeAsidePath(path);
    std::error_code ec;
    // With copy_options::none the copy fails if the target exists, so an earlier kept copy is
    // never overwritten.
    if (fs::copy_file(path, aside, fs::copy_options::none, ec))
        Log::Error("Save file with a damaged record kept aside as " + aside);
    else
        Log::Error("Save file with a damaged record could not be kept aside: " + ec.message());
}

fs::path LockPath(const fs::path& root) {
    // For the folder "saves/db1" this gives "saves/.db1.lock".
    return root.parent_path() / ("." + root.filename().string() + ".lock");
}

std::string FindBlockedSaveFile(const fs::path& root,
                                const std::function<bool(const std::string& fileName)>& isSaveFileName) {
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isSaveFileName(it->path().filename().string())) continue;
        std::error_code statError;
        // An entry whose type cannot be read also counts as blocked, since is_regular_file returns
        // false on an error.
        if (!fs::is_regular_file(it->path(), statError)) return it->path().string();
    }
    return "";
}

void RemoveInterruptedWrites(const fs::path& root) {
    for (const auto& file : platform::FileSystem::ListFiles(root))
        if (fs::path(file).filename().string().find(".tmp-") != std::string::npos)
            platform::FileSystem::DeleteFile(file);
}

Security::Bytes PrepareDatabasePassword(const fs::path& root, const std::string& passPath,
                                        const std::string& databaseId,
                                        const std::function<bool(const std::string& fileName)>& isRecordFile,
                                        const RecordKeyChooser& chooseKey, bool& setAside) {
    setAside = false;
    auto hasRecords = [&] {
        for (const auto& file : platform::FileSystem::ListFiles(root))
            if (isRecordFile(fs::path(file).filename().string())) return true;
        return false;
    };
    // The old folder is never deleted: it is moved aside whole, and a fresh one starts.
    auto moveAside = [&](const std::string& reason) {
        // Only the folder's content changes place: the root is created again under the same path,
        // so passPath stays valid for the new password file.
        std::string aside = FreeAsidePath(root.string());
        std::string error;
        // Going on after a failed move would mint a new password over the old records, so the open
        // fails instead.
        if (!platform::FileSystem::MoveDirectory(root, aside, &error))
            throw std::runtime_error("Cannot move the save folder aside: " + error);
        setAside = true;
        Log::Error(reason + " -> the database folder is kept aside as " + aside + " and a new one starts");
        if (!platform::FileSystem::CreateDirectories(root, &error)) throw std::runtime_error(error);
    };
    Security::PassFileRecords records;
    if (chooseKey) {
        records.choose = [&](const std::string& first, const std::string& second) {
            // The password file holds text while records are written under key bytes, so both
            // candidates are converted before the storage compares them.
            return chooseKey(SGAesEncrypt::GetKeyBytes(first), SGAesEncrypt::GetKeyBytes(second));
        };
    }
    records.keepAside = [&](const std::string& path, const std::string& reason) {
        setAside = true;
        Log::Exception(path + ": " + reason);
        KeepAside(path);
    };

    bool storedPass = true;
    try {
        // This must come before GetOrCreateDbPassInFile, which creates a password when none is
        // stored and would hide that the old one was missing.
        storedPass = SgPassManager::HasStoredPass(passPath);
    } catch (const std::exception&) {
        storedPass = true;  // present but unreadable: the read below reports it
    }
    // A new password must never be minted over records written under another one.
    if (!storedPass && hasRecords()) moveAside("Password file missing while records exist");

    try {
        // Reached with a stored password, with a folder that has no records, or with a fresh
        // folder after a move.
        return SGAesEncrypt::GetKeyBytes(
            SgPassManager::GetOrCreateDbPassInFile(passPath, databaseId, records));
    } catch (const std::exception& e) {
        Log::Exception(e.what());
        Log::Error("Get DB Pass Error -> Move database aside and re-create");
    }
    // An empty folder has nothing worth keeping, so it is used again as it is.
    if (!platform::FileSystem::ListFiles(root).empty()) moveAside("Password file unreadable");
    // The second and last try: an exception here is not caught and reaches the caller.
    return SGAesEncrypt::GetKeyBytes(SgPassManager::GetOrCreateDbPassInFile(passPath, databaseId, records));
}

}  // namespace Morvane::SaveGameSystem::StorageFolder
