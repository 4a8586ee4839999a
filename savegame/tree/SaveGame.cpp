#include "savegame/tree/SaveGame.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"
#include "platform/values/TextUtil.h"
#include "savegame/storage/ApplicationInfo.h"
#include "savegame/storage/StorageServiceProvider.h"

namespace Morvane::SaveGameSystem {

namespace {

struct FacadeState {
    std::string persistentDataPath;
    bool pathCached = false;
    std::string deviceUniqueIdentifier;
    const std::string defaultDatabaseId = "0";
    const std::string sharedDatabaseId = "shared";
    std::map<std::string, DatabasePtr> dictDatabase;
    DatabasePtr defaultDatabase;
    DatabasePtr sharedDatabase;
    // Every database this process has open, by id, so that one folder is never
    // served by two trees with two writers.
    std::map<std::string, std::weak_ptr<Database>> openDatabases;
};

// Never destroyed: a database must not be torn down during static destruction,
// when the crypto library and the dispatcher may already be gone.
FacadeState& State() {
    static FacadeState* state = new FacadeState;
    return *state;
}

void CloseAllAtExit() {
    auto& s = State();
    std::vector<DatabasePtr> open;
    for (auto& [id, weak] : s.openDatabases)
        if (auto db = weak.lock(); db && !db->IsDatabaseClosed()) open.push_back(db);
    if (open.empty()) return;
    // On a thread of its own: the exiting thread's thread-local state (the
    // cipher context among it) is already destroyed when exit handlers run.
    std::thread closer([&open] {
        for (auto& db : open) db->CloseDatabase();
    });
    closer.join();
}

// Registered after the first open has used the crypto library, so at a normal
// exit it runs before the library's own clean-up: every open database gets its
// final save while everything it needs still exists.
void RegisterExitSave() {
    static const bool registered = [] { return std::atexit(CloseAllAtExit) == 0; }();
    (void)registered;
}

}  // namespace

void SaveGame::InitializeOnLoad() {
    auto& s = State();
    s.persistentDataPath = ApplicationInfo::PersistentDataPath();
    s.pathCached = true;
    s.deviceUniqueIdentifier = ApplicationInfo::DeviceUniqueIdentifier();
}

const std::string& SaveGame::persistentDataPath() {
    auto& s = State();
    if (!s.pathCached) InitializeOnLoad();
    return s.persistentDataPath;
}

const std::string& SaveGame::deviceUniqueIdentifier() {
    auto& s = State();
    if (!s.pathCached) InitializeOnLoad();
    return s.deviceUniqueIdentifier;
}

void SaveGame::SetPersistentDataPath(std::string path) {
    auto& s = State();
    if (!s.pathCached) InitializeOnLoad();
    s.persistentDataPath = std::move(path);
}

StorageLocation SaveGame::CurrentStorageLocation() {
    return StorageLocation{persistentDataPath(), [](std::string_view id) { return IsValidDatabaseId(id); }};
}

const std::string& SaveGame::DefaultDatabaseId() {
    return State().defaultDatabaseId;
}
const std::string& SaveGame::SharedDatabaseId() {
    return State().sharedDatabaseId;
}

bool SaveGame::IsValidDatabaseId(std::string_view id) {
    if (id.find('/') != std::string_view::npos || id.find('\\') != std::string_view::npos) return false;
    if (id.find("..") != std::string_view::npos) return false;
    if (id.find('\0') != std::string_view::npos) return false;
    // The folder "db.<id>" and the name it gets when kept aside ("db.<id>.corrupt-<n>")
    // must both fit in one file name.
    if (id.size() > kMaxDatabaseIdLength) return false;
    // Such an id would open a folder kept aside for another database.
    if (platform::ToLowerInvariant(id).find(".corrupt-") != std::string::npos) return false;
    return true;
}

std::string SaveGame::NormalizeDatabaseId(std::string_view databaseId) {
    return platform::ToLowerInvariant(std::string(databaseId));
}

DatabasePtr SaveGame::OpenDatabase(const std::string& databaseId) {
    auto& s = State();
    if (!IsValidDatabaseId(databaseId)) {
        platform::Log::Error("Database id cannot name a folder: " + databaseId);
        return nullptr;
    }
    auto it = s.openDatabases.find(databaseId);
    if (it != s.openDatabases.end()) {
        if (auto open = it->second.lock(); open && !open->IsDatabaseClosed()) return open;
        s.openDatabases.erase(it);
    }
    DatabasePtr database =
        std::make_shared<Database>(databaseId, StorageServiceProvider::Generate(CurrentStorageLocation()));
    try {
        database->OpenDatabase();
    } catch (const std::exception&) {
        // The folder cannot serve (in use by another process, a disk that takes
        // no password, a save file's name taken by a folder): no handle, so no
        // change is ever taken that could not be saved. The failed database
        // releases what it took when it goes.
        platform::LogCurrentException();
        platform::Log::Error("Database could not be opened: " + databaseId);
        return nullptr;
    }
    s.openDatabases[databaseId] = database;
    RegisterExitSave();
    return database;
}

DatabasePtr SaveGame::Login(const std::string& databaseId) {
    auto& s = State();
    std::string id = NormalizeDatabaseId(databaseId);
    auto it = s.dictDatabase.find(id);
    if (it != s.dictDatabase.end()) {
        if (it->second->IsDatabaseClosed()) {
            s.dictDatabase.erase(it);
            if (s.defaultDatabase && s.defaultDatabase->DatabaseId() == id) s.defaultDatabase = nullptr;
            return Login(id);
        }
        platform::Log::Info("<color=green>Đã login trước đó rồi</color>");
        return it->second;
    }
    DatabasePtr database = OpenDatabase(id);
    if (!database) return nullptr;
    s.dictDatabase[id] = database;
    platform::Log::Info("<color=green>Login thành công: " + id + "</color>");
    return database;
}

DatabasePtr SaveGame::Login() {
    DatabasePtr database = Login(DefaultDatabaseId());
    State().defaultDatabase = database;
    return database;
}

void SaveGame::Logout(const std::string& givenId) {
    auto& s = State();
    const std::string databaseId = NormalizeDatabaseId(givenId);
    auto it = s.dictDatabase.find(databaseId);
    if (it == s.dictDatabase.end()) {
        platform::Log::Info("Database chưa login nên không cần logout: " + databaseId);
        return;
    }
    DatabasePtr database = it->second;
    database->CloseDatabase();
    s.dictDatabase.erase(it);
    if (s.defaultDatabase && s.defaultDatabase->DatabaseId() == databaseId) s.defaultDatabase = nullptr;
    if (s.sharedDatabase == database) s.sharedDatabase = nullptr;
    s.openDatabases.erase(databaseId);
    platform::Log::Info("<color=green>Logout thành công: " + databaseId + "</color>");
}

void SaveGame::Logout() {
    Logout(DefaultDatabaseId());
}

bool SaveGame::IsLoggedIn(const std::string& databaseId) {
    return State().dictDatabase.count(NormalizeDatabaseId(databaseId)) != 0;
}

DatabasePtr SaveGame::GetDatabaseLoggedIn(const std::string& databaseId) {
    auto& s = State();
    auto it = s.dictDatabase.find(NormalizeDatabaseId(databaseId));
    return it == s.dictDatabase.end() ? nullptr : it->second;
}

void SaveGame::SetDefaultDatabase(const std::string& databaseId) {
    auto& s = State();
    auto it = s.dictDatabase.find(NormalizeDatabaseId(databaseId));
    if (it == s.dictDatabase.end()) {
        platform::Log::Error("Chưa login database với id này nên không thể set làm default: " + databaseId);
        return;
    }
    s.defaultDatabase = it->second;
}

DatabasePtr SaveGame::Default() {
    auto& s = State();
    if (!s.defaultDatabase) Login();
    return s.defaultDatabase;
}

DatabasePtr SaveGame::Shared() {
    auto& s = State();
    if (!s.sharedDatabase) s.sharedDatabase = OpenDatabase(SharedDatabaseId());
    return s.sharedDatabase;
}

void SaveGame::ResetForTesting() {
    auto& s = State();
    for (auto& [id, weak] : s.openDatabases)
        if (auto db = weak.lock()) db->CloseDatabase();
    s.dictDatabase.clear();
    s.defaultDatabase = nullptr;
    s.sharedDatabase = nullptr;
    s.openDatabases.clear();
}

}  // namespace Morvane::SaveGameSystem
