#include "savegame/security/SgPassManager.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/core/Log.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/FileSystem.h"
#include "savegame/security/SGAesEncrypt.h"
#include "savegame/security/SaveGameSettings.h"

namespace Morvane::SaveGameSystem::Security {

namespace {

constexpr std::size_t kPassLength = 32;
constexpr int kReadAttempts = 3;

bool IsBlank(std::string_view text) {
    for (char c : text)
        if (!(c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f')) return false;
    return true;
}

// Whole text of a file; nullopt when it does not exist. A read error of an
// existing file is retried a few times (a busy or briefly failing disk), then thrown.
std::optional<std::string> ReadText(const std::filesystem::path& path) {
    std::string error;
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        if (!platform::FileSystem::FileExists(path)) return std::nullopt;
        if (auto text = platform::FileSystem::ReadAllText(path, &error)) return text;
        std::this_thread::sleep_for(std::chrono::milliseconds(2 * (attempt + 1)));
    }
    throw std::runtime_error("Cannot read the password file: " + error);
}

// A decrypted password must look like one; a wrong key that happens to give
// valid padding yields bytes that do not.
bool LooksLikePass(const std::string& pass) {
    if (pass.size() != kPassLength) return false;
    for (char c : pass)
        if (c <= ' ' || c > '~') return false;
    return true;
}

}  // namespace

std::string SgPassManager::GetP(std::string_view databaseId) {
    const std::string& format = SaveGameSettings::Current().masterKeyFormat;
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        if (format.compare(i, 3, "{0}") == 0) {
            out.append(databaseId);
            i += 3;
        } else {
            out += format[i++];
        }
    }
    return out;
}

std::string SgPassManager::RandomDbPass() {
    return platform::SecureRandom::Choose(SaveGameSettings::Current().passwordCharacters, kPassLength);
}

bool SgPassManager::HasStoredPass(const std::string& filePath) {
    for (const auto& path : {std::filesystem::path(filePath), platform::BackupPath(filePath)}) {
        auto text = ReadText(path);
        if (text && !IsBlank(*text)) return true;
    }
    return false;
}

namespace {

// The password that a password file's text holds under the master key; throws
// when the text does not decrypt to one.
std::string DecryptPass(const std::string& text, const std::string& masterKey) {
    std::string pass = SGAesEncrypt::DecryptString(text, masterKey);
    if (!LooksLikePass(pass)) throw std::runtime_error("The password file does not hold a password");
    return pass;
}

// Writes the text by atomic replace and reads it back: true only when the file
// now gives the password.
bool WriteVerified(const std::filesystem::path& path, const std::string& text, const std::string& pass,
                   const std::string& masterKey, std::string& error) {
    if (!platform::AtomicReplace(path, text, {}, &error)) return false;
    try {
        auto back = ReadText(path);
        if (back && DecryptPass(*back, masterKey) == pass) return true;
        error = path.string() + ": the written password does not read back";
    } catch (const std::exception& e) {
        error = path.string() + ": " + e.what();
    }
    return false;
}

// What one of the two password files holds.
struct StoredPass {
    bool present = false;             // exists with text that is not blank, or cannot be read
    std::optional<std::string> text;  // its text, when it could be read
    std::optional<std::string> pass;  // the password it gives, when it gives one
    std::string error;                // why it gives none, when present
};

StoredPass ReadStoredPass(const std::filesystem::path& path, const std::string& masterKey) {
    StoredPass stored;
    try {
        stored.text = ReadText(path);
    } catch (const std::exception& e) {
        stored.present = true;
        stored.error = e.what();
        return stored;
    }
    if (!stored.text || IsBlank(*stored.text)) return stored;
    stored.present = true;
    try {
        stored.pass = DecryptPass(*stored.text, masterKey);
    } catch (const std::exception& e) {
        stored.error = e.what();
    }
    return stored;
}

// Makes `path` hold `text` (which gives `pass`) unless it already gives that
// password; what it held before is kept aside first. A failure is logged:
// the password is still read from the other file.
void Rewrite(const std::filesystem::path& path, const StoredPass& current, const std::string& text,
             const std::string& pass, const std::string& masterKey, const PassFileRecords& records,
             const char* failure) {
    if (current.pass && *current.pass == pass) return;
    if (current.present && records.keepAside)
        records.keepAside(path.string(), current.pass ? "holds another password" : current.error);
    std::string error;
    if (!WriteVerified(path, text, pass, masterKey, error)) platform::Log::Error(failure + error);
}

}  // namespace

std::string SgPassManager::GetOrCreateDbPassInFile(const std::string& filePath, std::string_view databaseId,
                                                   const PassFileRecords& records) {
    if (filePath.empty()) throw std::invalid_argument("File path cannot empty!");
    const std::string masterKey = GetP(databaseId);
    const std::filesystem::path mainPath(filePath);
    const std::filesystem::path backupPath = platform::BackupPath(mainPath);
    constexpr const char* kBackupFailure = "The password file's backup could not be written: ";
    constexpr const char* kRestoreFailure = "The password file could not be restored from its backup: ";

    const StoredPass main = ReadStoredPass(mainPath, masterKey);
    const StoredPass backup = ReadStoredPass(backupPath, masterKey);
    if (main.pass && backup.pass && *main.pass != *backup.pass) {
        // Two processes minted one each: only the records tell which one is
        // real, and a file that does not open them must never replace one that does.
        const int chosen = records.choose ? records.choose(*main.pass, *backup.pass) : -1;
        if (chosen == 1) {
            platform::Log::Error("The password file holds another password than the records: " + filePath +
                                 " -> its backup serves");
            Rewrite(mainPath, main, *backup.text, *backup.pass, masterKey, records, kRestoreFailure);
            return *backup.pass;
        }
        Rewrite(backupPath, backup, *main.text, *main.pass, masterKey, records, kBackupFailure);
        return *main.pass;
    }
    if (main.pass) {
        Rewrite(backupPath, backup, *main.text, *main.pass, masterKey, records, kBackupFailure);
        return *main.pass;
    }
    if (backup.pass) {
        // The main file is lost or damaged: put the good version back in place.
        Rewrite(mainPath, main, *backup.text, *backup.pass, masterKey, records, kRestoreFailure);
        return *backup.pass;
    }
    if (main.present || backup.present)
        throw std::runtime_error("Cannot decrypt the password file " +
                                 (backup.present ? backupPath.string() + ": " + backup.error
                                                 : mainPath.string() + ": " + main.error));

    const std::filesystem::path directory = mainPath.parent_path();
    if (directory.empty()) throw std::invalid_argument("Directory path cannot empty!");
    std::string error;
    if (!platform::FileSystem::DirectoryExists(directory) &&
        !platform::FileSystem::CreateDirectories(directory, &error))
        throw std::runtime_error(error);
    std::string pass = RandomDbPass();
    const std::string text = SGAesEncrypt::EncryptString(pass, masterKey);
    // A password that is not durably stored must never encrypt a record; the
    // backup is made at once, so a damaged password file never loses the records.
    if (!WriteVerified(mainPath, text, pass, masterKey, error))
        throw std::runtime_error("Cannot store the password file: " + error);
    Rewrite(backupPath, backup, text, pass, masterKey, records, kBackupFailure);
    return pass;
}

}  // namespace Morvane::SaveGameSystem::Security
