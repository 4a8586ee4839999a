#pragma once
// The built-in secrets of the save files. They are settings so that a build
// can supply its own, but the defaults below are PERMANENT once save files
// exist: a record file can only be read with the IV that encrypted it, and a
// password file only with the master-key format text that wrote it. Never
// change a default; a build that wants other values overrides them before the
// first database opens.
//
// This encryption keeps casual eyes out of the save files. It is no protection
// against someone who has the program, since every secret is in it.

#include <string>

namespace Morvane::SaveGameSystem::Security {

struct SaveGameSettings {
    // AES initialisation vector of every save file, as 16 ASCII characters.
    std::string defaultIV = "po_ve_lurk_dim38";
    // Master key of a database's password file: the database id goes in at the
    // three "{0}" around 29 fixed characters, so for the id "0" the key is
    // exactly 32 characters (longer ids are cut to 32).
    std::string masterKeyFormat = "Mv7#qT2x{0}kR9!pW4z@Lc{0}8nH$sB5&dJ{0}";
    // The 72 characters a database password is drawn from: letters, digits
    // and ten punctuation marks, without space, quotation marks or backslash.
    std::string passwordCharacters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$%&*+-=@";

    // The settings in force. The first call freezes them. Thread-safe.
    static const SaveGameSettings& Current();
    // Replaces the settings; refused (false, with an error log) once they are in use.
    static bool Override(const SaveGameSettings& settings);
};

}  // namespace Morvane::SaveGameSystem::Security
