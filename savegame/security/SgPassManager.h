#pragma once
// The per-database password: 32 random characters, kept in the database's
// folder in "dbp.dat", encrypted under a master key built from the database id.
// The password file is written by atomic replace and verified, together with a
// verified backup ("dbp.dat.bak") from its first write on; a missing or
// differing backup is written again whenever the password is read, and the
// backup serves when the main file is missing, blank or does not decrypt (the
// main file is then restored from it). When the two hold different passwords
// (two processes that minted one each), the one the records are written under
// is kept. A password file that is replaced while it holds something else is
// handed to the owner to keep aside first. Thread-safe for different files.

#include <functional>
#include <string>
#include <string_view>

namespace Morvane::SaveGameSystem::Security {

// What the owner of a password file knows of the records written under it.
struct PassFileRecords {
    // Of two different stored passwords, the one the records are written
    // under: 0 the first, 1 the second, -1 when no record tells (or empty).
    std::function<int(const std::string& first, const std::string& second)> choose;
    // Keeps a password file aside before it is replaced (it is present, and
    // unreadable, damaged or holding another password), with the reason.
    // Empty: replaced in place.
    std::function<void(const std::string& path, const std::string& reason)> keepAside;
};

class SgPassManager {
public:
    // The master key text of a database.
    static std::string GetP(std::string_view databaseId);
    // A new 32-character password from the password alphabet.
    static std::string RandomDbPass();
    // The password kept in the file, created and stored when neither the file
    // nor its backup holds one. Throws when a stored password cannot be read
    // or decrypted (std::runtime_error, std::invalid_argument for a bad path),
    // and when a new password cannot be stored durably. Of a main file and a
    // backup that hold different passwords, the one `records` chooses serves
    // (the main file's when it cannot tell) and the other file is replaced.
    static std::string GetOrCreateDbPassInFile(const std::string& filePath, std::string_view databaseId,
                                               const PassFileRecords& records = {});
    // True when the password file or its backup holds text (a password exists).
    static bool HasStoredPass(const std::string& filePath);
};

}  // namespace Morvane::SaveGameSystem::Security
