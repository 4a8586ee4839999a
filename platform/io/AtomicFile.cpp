#include "platform/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/io/FileSystem.h"
#include "platform/io/PosixIo.h"

namespace platform {
namespace {

std::atomic<std::uint64_t> g_tempCounter{0};

// A name no other writer uses: the pid tells processes apart, the counter
// tells this process's writes apart.
std::string TempPath(const std::string& base) {
    return base + ".tmp-" + std::to_string(::getpid()) + "-" +
           std::to_string(g_tempCounter.fetch_add(1, std::memory_order_relaxed));
}

bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// A file system that cannot hard-link the target: fall back to renaming it.
bool NoHardLinks(int code) {
    return code == EPERM || code == EOPNOTSUPP || code == EMLINK || code == ENOSYS;
}

}  // namespace

std::filesystem::path BackupPath(const std::filesystem::path& path) {
    std::filesystem::path backup = path;
    backup += ".bak";
    return backup;
}

bool AtomicReplace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                   AtomicReplaceOptions options, std::string* error) {
    const std::string target = path.string();
    if (!path.has_filename()) return Fail(error, posixio::ErrorText("Could not replace", target, EISDIR));
    const std::filesystem::path folderPath = path.parent_path();
    const std::string folder = folderPath.empty() ? std::string(".") : folderPath.string();

    struct stat previous {};
    const bool hadTarget = ::stat(target.c_str(), &previous) == 0;
    if (hadTarget && S_ISDIR(previous.st_mode))
        return Fail(error, posixio::ErrorText("Could not replace", target, EISDIR));

    // 1. The temporary, beside the target so that the rename stays in one file system.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temp = TempPath(target);
        fd = posixio::Open(temp, O_WRONLY | O_CREAT | O_EXCL);
        if (fd < 0 && errno != EEXIST) break;  // EEXIST: a stale temporary of an earlier process with our pid
    }
    if (fd < 0) return Fail(error, posixio::ErrorText("Could not create the temporary file", temp, errno));
    auto abandon = [&](std::string text) {
        if (fd >= 0) posixio::Close(fd);
        ::unlink(temp.c_str());
        return Fail(error, std::move(text));
    };
    if (hadTarget) (void)::fchmod(fd, previous.st_mode & 07777);  // keep the target's permissions

    // 2. Every byte, then make them durable before the name can point at them.
    if (const int code = posixio::WriteAll(fd, bytes.data(), bytes.size()))
        return abandon(posixio::ErrorText("Could not write", temp, code));
    if (const int code = posixio::Sync(fd)) return abandon(posixio::ErrorText("Could not sync", temp, code));
    const int closeCode = posixio::Close(fd);
    fd = -1;
    if (closeCode != 0) return abandon(posixio::ErrorText("Could not close", temp, closeCode));

    // 3. The backup. Hard-linking keeps the target in place, and renaming the
    //    link over "<path>.bak" keeps the older backup whole until then.
    const std::string backup = BackupPath(path).string();
    bool targetMovedToBackup = false;
    if (options.keepBackup && bytes.empty()) {
        if (::unlink(backup.c_str()) != 0 && errno != ENOENT)
            return abandon(posixio::ErrorText("Could not remove the backup", backup, errno));
    } else if (options.keepBackup && hadTarget) {
        std::string link;
        int linked = -1;
        int linkError = 0;
        for (int attempt = 0; attempt < 8 && linked != 0; ++attempt) {
            link = TempPath(backup);
            linked = ::link(target.c_str(), link.c_str());
            linkError = linked == 0 ? 0 : errno;
            if (linkError != EEXIST) break;  // EEXIST: a stale temporary, as above
        }
        if (linked == 0) {
            if (const int code = posixio::Rename(link, backup)) {
                ::unlink(link.c_str());
                return abandon(posixio::ErrorText("Could not keep the backup", backup, code));
            }
        } else if (NoHardLinks(linkError)) {
            // The target is missing from here to the rename below; the backup then holds it.
            if (const int code = posixio::Rename(target, backup))
                return abandon(posixio::ErrorText("Could not keep the backup", backup, code));
            targetMovedToBackup = true;
        } else {
            return abandon(posixio::ErrorText("Could not link the backup", target, linkError));
        }
    }

    // 4. The switch: one atomic rename.
    if (const int code = posixio::Rename(temp, target)) {
        if (targetMovedToBackup) (void)::rename(backup.c_str(), target.c_str());  // put the old version back
        return abandon(posixio::ErrorText("Could not rename the temporary file over", target, code));
    }

    // 5. Make the renames durable.
    if (options.syncFolder && !SyncFolder(folder, error)) {
        if (error) *error = "Replaced, but " + *error;
        return false;
    }
    if (error) error->clear();
    return true;
}

bool SyncFolder(const std::filesystem::path& folderPath, std::string* error) {
    const std::string folder = folderPath.empty() ? std::string(".") : folderPath.string();
    const int folderFd = posixio::Open(folder, O_RDONLY | O_DIRECTORY);
    if (folderFd < 0)
        return Fail(error, posixio::ErrorText("could not open the folder to sync it", folder, errno));
    const int syncCode = posixio::Sync(folderFd);
    posixio::Close(folderFd);
    // Some file systems cannot sync a folder (EINVAL); there is nothing more to do there.
    if (syncCode != 0 && syncCode != EINVAL)
        return Fail(error, posixio::ErrorText("could not sync the folder", folder, syncCode));
    return true;
}

bool AtomicReplace(const std::filesystem::path& path, std::string_view text, AtomicReplaceOptions options,
                   std::string* error) {
    return AtomicReplace(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                         options, error);
}

std::optional<std::vector<std::uint8_t>> ReadBackup(const std::filesystem::path& path, std::string* error) {
    return FileSystem::ReadAllBytes(BackupPath(path), error);
}

BackupRead ReadWithBackup(const std::filesystem::path& path) {
    BackupRead result;
    auto main = FileSystem::ReadAllBytes(path, &result.error);
    if (main && !main->empty()) {
        result.bytes = std::move(main);
        result.source = ReadSource::Main;
        return result;
    }
    if (main) result.error = "'" + path.string() + "' is empty";
    auto backup = ReadBackup(path);
    if (backup && !backup->empty()) {
        result.bytes = std::move(backup);
        result.source = ReadSource::Backup;
        return result;
    }
    if (main) {
        result.bytes = std::move(main);
        result.source = ReadSource::Main;
        result.error.clear();
    } else if (backup) {
        result.bytes = std::move(backup);
        result.source = ReadSource::Backup;
    }
    return result;
}

}  // namespace platform
