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

// The backup must give the same password as the main file; a missing, blank or
// different one is written again. A failure only loses the second copy: logged.
void EnsureBackup(const std::filesystem::path& backupPath, const std::string& text, const std::string& pass,
                  const std::string& masterKey) {
    try {
        auto current = ReadText(backupPath);
        if (current && !IsBlank(*current) && DecryptPass(*current, masterKey) == pass) return;
    } catch (const std::exception&) {
        // unreadable or damaged: replaced below
    }
    std::string error;
    if (!WriteVerified(backupPath, text, pass, masterKey, error))
        platform::Log::Error("The password file's backup could not be written: " + error);
}

}  // namespace

std::string SgPassManager::GetOrCreateDbPassInFile(const std::string& filePath, std::string_view databaseId) {
    if (filePath.empty()) throw std::invalid_argument("File path cannot empty!");
    const std::string masterKey = GetP(databaseId);
    const std::filesystem::path mainPath(filePath);
    const std::filesystem::path backupPath = platform::BackupPath(mainPath);

    std::string lastError;
    bool found = false;
    for (const auto& path : {mainPath, backupPath}) {
        std::optional<std::string> text;
        try {
            text = ReadText(path);
        } catch (const std::exception& e) {
            // Unreadable: the other copy may still serve.
            found = true;
            lastError = path.string() + ": " + e.what();
            continue;
        }
        if (!text || IsBlank(*text)) continue;
        found = true;
        try {
            std::string pass = DecryptPass(*text, masterKey);
            if (path == backupPath) {
                // The main file is lost or damaged: put the good version back in place.
                std::string error;
                if (!WriteVerified(mainPath, *text, pass, masterKey, error))
                    platform::Log::Error("The password file could not be restored from its backup: " + error);
            } else {
                EnsureBackup(backupPath, *text, pass, masterKey);
            }
            return pass;
        } catch (const std::exception& e) {
            lastError = path.string() + ": " + e.what();
        }
    }
    if (found) throw std::runtime_error("Cannot decrypt the password file " + lastError);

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
    EnsureBackup(backupPath, text, pass, masterKey);
    return pass;
}

}  // namespace Morvane::SaveGameSystem::Security
