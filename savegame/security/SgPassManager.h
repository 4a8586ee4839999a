#pragma once
// The per-database password: 32 random characters, kept in the database's
// folder in "dbp.dat", encrypted under a master key built from the database id.
// The password file is written by atomic replace and verified, together with a
// verified backup ("dbp.dat.bak") from its first write on; a missing or
// differing backup is written again whenever the password is read, and the
// backup serves when the main file is missing, blank or does not decrypt (the
// main file is then restored from it). Thread-safe for different files.

#include <string>
#include <string_view>

namespace Morvane::SaveGameSystem::Security {

class SgPassManager {
public:
    // The master key text of a database.
    static std::string GetP(std::string_view databaseId);
    // A new 32-character password from the password alphabet.
    static std::string RandomDbPass();
    // The password kept in the file, created and stored when neither the file
    // nor its backup holds one. Throws when a stored password cannot be read
    // or decrypted (std::runtime_error, std::invalid_argument for a bad path),
    // and when a new password cannot be stored durably.
    static std::string GetOrCreateDbPassInFile(const std::string& filePath, std::string_view databaseId);
    // True when the password file or its backup holds text (a password exists).
    static bool HasStoredPass(const std::string& filePath);
};

}  // namespace Morvane::SaveGameSystem::Security
