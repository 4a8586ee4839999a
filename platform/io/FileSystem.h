#pragma once
// Whole-file and folder operations on the local file system. Nothing here
// throws for an IO failure: each call returns false, nullopt or an empty
// list, and when `error` is given fills it with a text naming the path and
// the system's reason, for the caller to log. Thread-safe (no shared state).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::FileSystem {

using Path = std::filesystem::path;

// True for an existing entry that is not a folder (symbolic links followed).
bool FileExists(const Path& path);
bool DirectoryExists(const Path& path);

// Creates the folder and any missing parents; true when it exists afterwards.
bool CreateDirectories(const Path& path, std::string* error = nullptr);
// Deletes the folder and everything in it; true when it is gone afterwards
// (a missing folder counts as deleted). A file at the path is refused.
bool DeleteDirectory(const Path& path, std::string* error = nullptr);
// Deletes one file; true when it is gone afterwards (a missing file counts as
// deleted). A folder at the path is refused.
bool DeleteFile(const Path& path, std::string* error = nullptr);

// Renames a file, within one file system. An existing file at `to` is
// replaced atomically when `overwrite` is set; otherwise the move is refused.
bool MoveFile(const Path& from, const Path& to, bool overwrite = false, std::string* error = nullptr);
// Renames a folder, within one file system; refused when `to` exists.
bool MoveDirectory(const Path& from, const Path& to, std::string* error = nullptr);

std::optional<std::vector<std::uint8_t>> ReadAllBytes(const Path& path, std::string* error = nullptr);
std::optional<std::string> ReadAllText(const Path& path, std::string* error = nullptr);

// Plain writes: create or truncate, then write everything. Not atomic (a
// crash can leave a partial file) and not synced; see AtomicReplace for that.
bool WriteAllBytes(const Path& path, std::span<const std::uint8_t> bytes, std::string* error = nullptr);
bool WriteAllText(const Path& path, std::string_view text, std::string* error = nullptr);

// Paths of the regular files directly in `folder`, sorted by name; empty
// (with `error` set) when the folder cannot be read.
std::vector<std::string> ListFiles(const Path& folder, std::string* error = nullptr);

}  // namespace platform::FileSystem
