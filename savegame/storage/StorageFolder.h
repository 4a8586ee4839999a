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

// Deletes the temporaries of writes that a kill interrupted ("*.tmp-*"); only
// this process uses the folder.
void RemoveInterruptedWrites(const std::filesystem::path& root);

// The record key of the database: the password kept in its password file,
// made when there is none. A new password is never minted over records
// written under another one: when the password file is missing while
// isRecordFile finds a record in the folder, or cannot be read, the whole
// folder is moved aside and a fresh one starts. Throws when even that fails.
Security::Bytes PrepareDatabasePassword(const std::filesystem::path& root, const std::string& passPath,
                                        const std::string& databaseId,
                                        const std::function<bool(const std::string& fileName)>& isRecordFile);

}  // namespace Morvane::SaveGameSystem::StorageFolder
