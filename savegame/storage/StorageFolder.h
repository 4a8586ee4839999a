#pragma once
// What every file-backed storage does with its database folder: the folder's
// name from its format, reads that retry a briefly failing disk, damaged files
// kept aside instead of deleted, leftovers of interrupted writes, and the
// database password with its recovery. Shared by the split and merged storages.
// Thread-safe (no shared state).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "savegame/security/SGAesEncrypt.h"

namespace Morvane::SaveGameSystem::StorageFolder {

// The format with its first "{0}" replaced by the value.
std::string FillFormat(const char* format, const std::string& value);

// Whole file; nullopt when it does not exist or cannot be read after a few
// tries (then `error`, when given, says why).
std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path, std::string* error = nullptr);

// "<path>.corrupt-<n>" with the first n that is free.
std::string FreeAsidePath(const std::string& path);
// Moves a damaged file to a free aside path; logged either way.
void KeepAside(const std::string& path);
// Copies a file that holds a damaged part to a free aside path, leaving it in
// place; logged either way.
void CopyAside(const std::string& path);

// The lock file of a database folder: ".<folder name>.lock" beside it. No
// folder of a database starts with a dot, so no id's folder can take its name.
std::filesystem::path LockPath(const std::filesystem::path& root);

// The path of the first entry of the folder that is not a regular file while
// isSaveFileName names it a save file ("" when there is none).
std::string FindBlockedSaveFile(const std::filesystem::path& root,
                                const std::function<bool(const std::string& fileName)>& isSaveFileName);

// Deletes the temporaries of writes that a kill interrupted ("*.tmp-*"); only
// this process uses the folder (it holds the folder's lock).
void RemoveInterruptedWrites(const std::filesystem::path& root);

// Which of two record keys the records in the folder are written under: 0 the
// first, 1 the second, -1 when no record tells.
using RecordKeyChooser = std::function<int(const Security::Bytes& first, const Security::Bytes& second)>;

// The record key of the database: the password kept in its password file,
// made when there is none. A new password is never minted over records
// written under another one: when the password file is missing while
// isRecordFile finds a record in the folder, or cannot be read, the whole
// folder is moved aside and a fresh one starts. Of two different stored
// passwords, the one chooseKey finds the records under is kept; a password
// file that is replaced is kept aside first. setAside is set when anything
// was kept or moved aside. Throws when even the fresh folder fails.
Security::Bytes PrepareDatabasePassword(const std::filesystem::path& root, const std::string& passPath,
                                        const std::string& databaseId,
                                        const std::function<bool(const std::string& fileName)>& isRecordFile,
                                        const RecordKeyChooser& chooseKey, bool& setAside);

}  // namespace Morvane::SaveGameSystem::StorageFolder
