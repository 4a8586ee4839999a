#pragma once
// Where a file-backed storage keeps its database folder, given by whoever
// creates the storage: the persistent data folder under which the layout's
// folder lies, and the check that a database id may name a folder.

#include <functional>
#include <string>
#include <string_view>

namespace Morvane::SaveGameSystem {

struct StorageLocation {
    std::string persistentDataPath;
    std::function<bool(std::string_view databaseId)> isValidDatabaseId;
};

}  // namespace Morvane::SaveGameSystem
