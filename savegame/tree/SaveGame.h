#pragma once
// The static facade of the save databases: logs in and out by id, keeps the
// registry of logged-in databases and the default and shared ones. At a normal
// process exit every database still open gets its final save.
// Thread: main thread only (the registry has no lock of its own).

#include <cstddef>
#include <string>
#include <string_view>

#include "savegame/storage/StorageLocation.h"
#include "savegame/tree/Database.h"
#include "savegame/tree/SGNodePtr.h"

namespace Morvane::SaveGameSystem {

class SaveGame {
public:
    // Load-time hook: caches the persistent data folder and the device identifier.
    static void InitializeOnLoad();

    // A new open database of this id, not registered. An id that is already open
    // in this process gives that same database (one database per folder); an id
    // holding a path separator or ".." is refused with an error log (empty handle).
    // An open that fails (the folder in use by another process, a password that
    // cannot be stored, a save file's name taken by a folder) logs the reason and
    // gives an empty handle.
    static DatabasePtr OpenDatabase(const std::string& databaseId);
    // The registry keeps ids in one normal form (lower case): every operation
    // below that takes an id finds the database whatever the case it is given in.

    // The logged-in database of this id, opened and registered when needed; an
    // id that cannot name a folder, or an open that fails, gives an empty handle
    // (error log) and registers nothing.
    static DatabasePtr Login(const std::string& databaseId);
    // Login("0"), made the default database.
    static DatabasePtr Login();
    static void Logout(const std::string& databaseId);
    static void Logout();
    static bool IsLoggedIn(const std::string& databaseId);
    static DatabasePtr GetDatabaseLoggedIn(const std::string& databaseId);
    static void SetDefaultDatabase(const std::string& databaseId);
    // The default database; logs in "0" when there is none.
    static DatabasePtr Default();
    // The shared database "shared", opened on first use and kept (never registered).
    static DatabasePtr Shared();

    static const std::string& DefaultDatabaseId();
    static const std::string& SharedDatabaseId();
    // The cached folder; filled by InitializeOnLoad, or on first need.
    static const std::string& persistentDataPath();
    static const std::string& deviceUniqueIdentifier();
    // Points the databases opened from now on at another folder (tools and tests).
    static void SetPersistentDataPath(std::string path);
    // The folder and id check a storage made now is given (for a back-end built by hand).
    static StorageLocation CurrentStorageLocation();

    // Longest id whose folder name, even when kept aside, fits in a file name.
    static constexpr std::size_t kMaxDatabaseIdLength = 200;
    // True when the id may name a database folder: no path separator, "..",
    // NUL or ".corrupt-" (the mark of a folder kept aside), and not too long.
    static bool IsValidDatabaseId(std::string_view databaseId);
    // The form the registry keeps ids in (lower case).
    static std::string NormalizeDatabaseId(std::string_view databaseId);
    // Closes every database this facade knows and clears the registry (tests).
    static void ResetForTesting();
};

}  // namespace Morvane::SaveGameSystem
