#pragma once
// Crash-safe whole-file replacement. AtomicReplace writes the new bytes to a
// temporary file beside the target, syncs it, and renames it over the target,
// so a reader (or the next start after a crash or a kill) sees either the old
// version or the new one, never a mix. With keepBackup the previous version is
// kept as "<path>.bak"; at every instant the target or the backup holds a
// complete version. No exceptions: failures return false with a reason text.
// Thread-safe for different paths; callers serialize writes of one path.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct AtomicReplaceOptions {
    // Keep the replaced version as "<path>.bak" (hard-linked, so no copy).
    bool keepBackup = false;
    // Sync the folder after the rename. Off: the caller replaces several files
    // and makes their renames durable with one SyncFolder before anything
    // relies on them (the new version is in place, its name not yet durable).
    bool syncFolder = true;
};

// Steps: write "<name>.tmp-<pid>-<n>" in the target's folder completely, fsync
// it, with keepBackup move the previous version to "<path>.bak", rename the
// temporary over the target, fsync the folder (unless syncFolder is off). On a failure before the rename
// the target keeps its old content and the temporary is removed. A failure of
// the final folder sync is reported too, although the new version is then
// already in place (only its durability is in doubt).
// Writing zero bytes with keepBackup removes the backup first: an empty
// target is a valid version and must not be shadowed by an older backup.
bool AtomicReplace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                   AtomicReplaceOptions options = {}, std::string* error = nullptr);
bool AtomicReplace(const std::filesystem::path& path, std::string_view text,
                   AtomicReplaceOptions options = {}, std::string* error = nullptr);

// fsync of a folder: makes the renames made in it durable. A file system that
// cannot sync a folder (EINVAL) counts as done.
bool SyncFolder(const std::filesystem::path& folder, std::string* error = nullptr);

// "<path>.bak"
std::filesystem::path BackupPath(const std::filesystem::path& path);

enum class ReadSource { None, Main, Backup };

struct BackupRead {
    std::optional<std::vector<std::uint8_t>> bytes;  // nullopt when neither file could be read
    ReadSource source = ReadSource::None;            // which file the bytes came from
    std::string error;                               // why the main file did not serve, when it did not
};

// The target's bytes when it is readable and not empty; otherwise the
// backup's when the backup is readable and not empty; otherwise whichever of
// the two (empty) files exists, the target first.
BackupRead ReadWithBackup(const std::filesystem::path& path);
// The backup alone, for callers that find the main version unusable (for
// example when it does not decrypt).
std::optional<std::vector<std::uint8_t>> ReadBackup(const std::filesystem::path& path,
                                                    std::string* error = nullptr);

}  // namespace platform
